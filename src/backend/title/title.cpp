/*
 * Loads the game's catalogue, title data and rules at construction and answers questions about
 * them. A file that fails to load or breaks a rule stops the construction, so later lookups can
 * rely on checked values. Documents are the exception: their folder is just remembered, and each
 * request reads from it.
 */
#include "backend/title/title.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/refusal.h"
#include "engine/files.h"
#include "net/backend/json_codec.h"

namespace vorrak::backend {
namespace {

// Reads a `Record` and hands it to `make`, blaming the file for what either of them throws.
template <class Record, class Make = std::identity>
auto Load(const std::filesystem::path& path, Make make = {}) {
  try {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) throw std::runtime_error("cannot be read");
    return make(DecodeJson<Record>(*text, UnknownFields::Refuse));
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(fmt::format("{}: {}", path.string(), error.what()));
  }
}

// SeasonOf dereferences the parsed date and divides by the number of days without testing either,
// so both must hold here.
TitleRules CheckRules(TitleRules rules) {
  for (const auto& [statistic, season] : rules.seasons) {
    if (!ParseDate(season.firstDay) || season.days < 1) {
      throw std::runtime_error(
          fmt::format("seasons of \"{}\" need a firstDay and a number of days", statistic));
    }
  }
  return rules;
}

bool Lists(const Names& names, const std::string& name) {
  return std::ranges::count(names, name) > 0;
}

// Neither slash nor backslash passes, so the name stays a single file name when Document joins it
// to a folder. The letter is unsigned because std::isalnum is undefined for negative values.
bool IsDocumentName(const std::string& name) {
  return name.ends_with(".json") && std::ranges::all_of(name, [](unsigned char letter) {
           return std::isalnum(letter) || letter == '_' || letter == '-' || letter == '.';
         });
}

}  // namespace

Title::Title(const std::filesystem::path& folder)
    : catalog(Load<CatalogFile>(folder / "catalog.json",
                                [](CatalogFile file) { return Catalog(std::move(file)); })),
      data(Load<TextMap>(folder / "title_data.json")),
      documents(folder / "documents"),
      rules(Load<TitleRules>(folder / "rules.json", CheckRules)) {}

bool Title::HasId(const std::string& titleId) const {
  return Lists(rules.titleIds, titleId);
}

bool Title::ClientMayWrite(const std::string& key) const {
  return Lists(rules.clientKeys, key);
}

// With a first day of 5 January and 7 days, 20 January is 15 days in: 15 / 7 + 1 gives season 3,
// which ends on 26 January at midnight. That moment already belongs to season 4. Before the first
// day the number is 0 and the end is the first day itself.
Season Title::SeasonOf(const std::string& statistic, UtcSeconds now) const {
  const auto rule = rules.seasons.find(statistic);
  if (rule == rules.seasons.end()) return {};
  const auto first = std::chrono::floor<std::chrono::seconds>(*ParseDate(rule->second.firstDay));
  const std::chrono::days length(rule->second.days);
  const int64_t number = now < first ? 0 : (now - first) / length + 1;
  return {number, first + number * length};
}

void Title::RequireCatalog(const std::string& version) const {
  if (version != catalog.Version()) throw Refusal(ErrorCode::CatalogNotFound, "Catalog not found");
}

std::optional<std::string> Title::Document(const std::string& environment, const std::string& name) const {
  if (!Lists(rules.environments, environment) || !IsDocumentName(name)) return std::nullopt;
  if (auto own = ReadWholeFile(documents / environment / name)) return own;
  return ReadWholeFile(documents / "shared" / name);
}

}  // namespace vorrak::backend
