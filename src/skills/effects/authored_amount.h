#pragma once

namespace vorrak {

class Value;

// A number as data writes it: `20` or `20%`.
struct AuthoredAmount {
  // Throws DataError for anything else.
  static AuthoredAmount Read(const Value& value);

  float number = 0;
  bool isPercentage = false;
};

}  // namespace vorrak
