# Each fuzz target is a gtest program that replays its kept inputs in every build, and in the fuzz build
# also a libFuzzer program, `fuzz-<target>`; docs/fuzzing.md tells how to run them.
vorrak_module(fuzz_support FOLDERS fuzz/support USES net simulation)
set(VORRAK_FUZZING OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Fuzz")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles(
      "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
      VORRAK_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT VORRAK_HAS_LIBFUZZER)
    message(FATAL_ERROR "The fuzz build needs libFuzzer: clang 19 with libclang-rt-19-dev")
  endif()
  set(VORRAK_FUZZING ON)
endif()
# `suite` names the target's replay tests.
function(vorrak_fuzz_target name suite)
  vorrak_tests(fuzz_${name} FILES fuzz/${name}.cpp fuzz/replay/replay_test.cpp USES test_support fuzz_support ${ARGN})
  target_compile_definitions(fuzz_${name}_tests
                             PRIVATE VORRAK_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name}" VORRAK_FUZZ_SUITE=${suite})
  if(VORRAK_FUZZING)
    vorrak_program(fuzz-${name} FILES fuzz/${name}.cpp USES fuzz_support ${ARGN})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
vorrak_fuzz_target(handshake HandshakeReplay)
vorrak_fuzz_target(match_calls MatchCallsReplay)
vorrak_fuzz_target(lobby_calls LobbyCallsReplay)
vorrak_fuzz_target(records RecordsReplay)
vorrak_fuzz_target(documents DocumentsReplay)
vorrak_fuzz_target(backend_routes BackendRoutesReplay backend)
