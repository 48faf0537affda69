# Runs before project(), so that a bare `cmake -B build` picks clang.
if(NOT CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
  find_program(VORRAK_CLANG NAMES clang++-19 clang++)
  if(VORRAK_CLANG)
    set(CMAKE_CXX_COMPILER "${VORRAK_CLANG}" CACHE FILEPATH "C++ compiler")
  endif()
endif()
