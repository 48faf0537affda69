#pragma once

#include <string_view>

#include "engine/preferences.h"

namespace vorrak {

// The device's preferences, with flags stored as the integers 1 and 0.
class Prefs : public Preferences {
 public:
  static bool GetBool(std::string_view key) { return GetInt(key) == 1; }
  static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
};

}  // namespace vorrak
