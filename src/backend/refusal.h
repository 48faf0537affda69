#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "net/backend/error.h"

namespace vorrak::backend {

// Ends a request with an error answer and undoes its transaction.
class Refusal : public std::exception {
 public:
  Refusal(ErrorCode code, std::string message) : error(Error::Of(code, std::move(message))) {}

  static Refusal InvalidField(const std::string& field, std::string problem);

  const char* what() const noexcept override { return error.message.c_str(); }

  Error error;
};

// Refuses a text that is not UTF-8, holds a control character or has too few or too many characters.
void RequireText(const std::string& field, std::string_view text, size_t shortest, size_t longest);

// Refuses what cannot be a data key or a statistic's name.
void RequireName(const std::string& field, std::string_view name);

void RequireRange(const std::string& field, int value, int lowest, int highest);

}  // namespace vorrak::backend
