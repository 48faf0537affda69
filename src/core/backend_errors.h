#pragma once

#include <fmt/format.h>

#include <string>

#include "net/backend/error.h"

namespace vorrak {

// Five lines for a log: the formatted error, its code's name, its message and the two parts of its status.
inline std::string GetDetailedError(const backend::Error& error) {
  return fmt::format("{}\nError: {}\nMessage: {}\nHttpCode: {}\nHttpStatus: {}", error.Formatted(),
                     error.codeName, error.message, error.httpStatus, error.httpText);
}

}  // namespace vorrak
