/*
 * Looks up texts by term in the player's language. The first use builds a TermTable, which picks
 * the language and indexes the term documents; a lookup then goes from term to its texts, and from
 * language name to the key of the right text. SetLanguage swaps only the name, so the index stays
 * as it is.
 */
#include "engine/localization.h"

#include <map>

#include "engine/assets.h"
#include "engine/preferences.h"
#include "engine/system_info.h"
#include "engine/world.h"

namespace vorrak {
namespace {

constexpr std::string_view kLanguages = "settings/languages";
constexpr std::string_view kLanguageKey = "Language";

struct TermTable {
  TermTable() {
    const Value& languages = Assets::Document(kLanguages);
    // Until the player picks one, the game speaks the language of the player's system where it has it.
    language = Preferences::GetString(kLanguageKey, SystemInfo::Current().language);
    if (!languages.Find(language)) language = languages.Members().at(0).key;
    for (const std::string& path : Assets::List("terms")) {
      // A file that fails is logged and the others still load.
      Guarded("Loading terms", [&] {
        // emplace keeps the first entry when a term occurs twice. The pointers lead into the
        // documents held by Assets, which must outlive this table.
        for (const auto& [term, texts] : Assets::Document(path).Members()) terms.emplace(term, &texts);
      });
    }
  }

  std::map<std::string, const Value*, std::less<>> terms;
  std::string language;
  Event<> LanguageChanged;
};

}  // namespace

std::string Localization::Get(std::string_view term) {
  return Find(term).value_or(std::string(term));
}

std::optional<std::string> Localization::Find(std::string_view term) {
  const TermTable& table = PerWorld<TermTable>();
  const auto found = table.terms.find(term);
  if (found == table.terms.end()) return std::nullopt;
  // With a language named Spanish whose key is `es`, this finds the `es` text. A missing
  // translation gives nullopt, with no fallback to the default language.
  const Value* text = found->second->Find(Assets::Document(kLanguages).At(table.language).AsString());
  return text ? std::optional(text->AsString()) : std::nullopt;
}

const std::string& Localization::Language() {
  return PerWorld<TermTable>().language;
}

void Localization::SetLanguage(std::string_view name) {
  if (!Assets::Document(kLanguages).Find(name)) return;
  TermTable& table = PerWorld<TermTable>();
  // Stored even if the language is already in use, so that a default becomes a lasting choice.
  Preferences::SetString(kLanguageKey, name);
  if (table.language == name) return;
  table.language = name;
  table.LanguageChanged.Raise();
}

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> names;
  for (const auto& [name, key] : Assets::Document(kLanguages).Members()) names.push_back(name);
  return names;
}

Event<>& Localization::LanguageChanged() {
  return PerWorld<TermTable>().LanguageChanged;
}

}  // namespace vorrak
