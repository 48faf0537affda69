#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace vorrak {

// Texts by term. Every file in `assets/terms/` is a map of `General/start: {en: Start, es: Empezar}`,
// and `assets/settings/languages.yaml` names the languages, the default first.
class Localization {
 public:
  // An unknown term gives itself.
  static std::string Get(std::string_view term);
  static std::optional<std::string> Find(std::string_view term);

  // By name, such as "English". The choice is kept in the preferences; an unknown name is ignored. Before
  // any choice it is the system's language, if the game has it, else the default.
  static const std::string& Language();
  static void SetLanguage(std::string_view name);
  static std::vector<std::string> Languages();
  static Event<>& LanguageChanged();
};

}  // namespace vorrak
