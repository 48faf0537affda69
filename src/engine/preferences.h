#pragma once

#include <string>
#include <string_view>

namespace vorrak {

// Small values kept between runs, in the world's data folder. Changes are written at the end of the
// frame, atomically. A key stored as one type gives the fallback when read as another.
class Preferences {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool Has(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();
  // Writes now.
  static void Save();
};

}  // namespace vorrak
