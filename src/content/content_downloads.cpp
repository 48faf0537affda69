/*
 * Fetches the balance, hero and formation documents and drives the whole loading of a client or a
 * match server. Each download goes through a DocumentSource, whose callback turns the parsed JSON
 * into a document in the world's ContentState, where the build steps read it. The order is fixed:
 * balance, heroes, the shared records, and on a server then the maps, their formations and the
 * catalogs. A later step learns whether a download worked by looking into ContentState.
 */
#include "content/catalogs/match_catalogs.h"
#include "content/content_manager.h"
#include "content/content_state.h"
#include "content/stat_sheets.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "net/http/http.h"

namespace vorrak {
namespace {

// The way of one document into the content state: from the network, or in an editor run from a copy in the
// data folder.
class DocumentSource {
 public:
  // `store` keeps the document, or throws DataError.
  DocumentSource(std::string_view name, std::function<void(Value)> store)
      : name(name), store(std::move(store)) {}

  bool HasArrived() const { return hasArrived; }
  // Why the last request brought nothing.
  const std::string& Error() const { return error; }

  Task Download(std::string address) {
    HttpResponse response{.error = "there is no address for this deployment"};
    // An empty address skips the fetch, so the response keeps the error set above.
    if (!address.empty()) co_await Http::Fetch({.url = address}, response);
    error = response.Succeeded() ? Accept(response.body) : response.error;
    // The copy is written after `store` has accepted the text, so a broken download does not
    // replace a usable cached document.
    if (hasArrived && HasCache())
      Guarded("Caching a document", [&] { WriteFileAtomically(File(), response.body); });
  }

  bool LoadCached() {
    const std::optional<std::string> text = HasCache() ? ReadWholeFile(File()) : std::nullopt;
    // The message from Accept is dropped here, so Error() still tells why the last download
    // failed.
    if (text) Accept(*text);
    return hasArrived;
  }

  bool LoadCachedIfForced() { return ContentState::Current().forceLoadCache && LoadCached(); }

 private:
  static bool HasCache() {
    const WorldOptions& options = World::Current().options;
    return options.isEditor && !options.dataFolder.empty();
  }

  std::filesystem::path File() const { return World::Current().options.dataFolder / (name + ".data"); }

  // Gives what is wrong with the text, if anything.
  std::string Accept(std::string_view text) {
    try {
      store(Value::ParseJson(text, name + " document"));
      // Set after `store` returns: a text that parses but is refused as a document counts as not
      // arrived.
      hasArrived = true;
      return {};
    } catch (const DataError& fault) {
      return fault.what();
    }
  }

  std::string name;
  std::function<void(Value)> store;
  std::string error;
  bool hasArrived = false;
};

Task DownloadBalanceAndHeroes() {
  co_await ContentManager::LoadJSONCache();
  // Without the balance document BuildSharedContent fails anyway, so the hero download is spared.
  if (ContentState::Current().balance) co_await ContentManager::LoadJSONHeroCache();
}

bool BuildSharedContent() {
  const ContentState& state = ContentState::Current();
  return state.balance && state.heroes && ContentManager::LoadHeroLevelingValuesFromJSON() &&
         ContentManager::LoadContent();
}

}  // namespace

Task ContentManager::LoadClientContent(Callback<bool> result) {
  co_await DownloadBalanceAndHeroes();
  result(BuildClientContent());
}

bool ContentManager::BuildClientContent() {
  const bool isReady = BuildSharedContent();
  if (!isReady) {
    // The next try may get mended documents.
    ContentState::Current().balance.reset();
    ContentState::Current().heroes.reset();
  }
  return isReady;
}

Task ContentManager::LoadServerContent(Handle<MatchCatalogs> catalogs, Callback<bool> result) {
  co_await DownloadBalanceAndHeroes();
  bool isReady = BuildSharedContent() && LoadJsonMapsData();
  if (isReady) {
    // A formation that fails to load gives no result here; it shows later as an empty formation
    // list. The loop holds references into the map list across each wait, so that list must not
    // change meanwhile.
    for (const auto& [map, formation] : Maps()) co_await LoadJSONWaveFormationCache(formation);
    isReady =
        GenerateAndApplyWaveFormationComposition(*catalogs) && LoadGoldAndPlasmaValuesFromJson(*catalogs);
  }
  // Runs on success and on failure, and must stay behind the last step that reads the balance or a
  // formation.
  ReleaseJSONCache();
  result(isReady);
}

Task ContentManager::LoadJSONCache(Callback<bool> result, int attempts) {
  ContentState& state = ContentState::Current();
  DocumentSource source("balance", [&](Value json) { state.balance = BalanceDocument(std::move(json)); });
  source.LoadCachedIfForced();
  while (!state.balance && attempts > 0) {
    co_await source.Download(StatSheets::GetBalanceAddress());
    // The count goes down inside the log call, and the loop relies on it to end. With 3 attempts
    // that all fail, the lines show 2, 1 and 0.
    if (!source.HasArrived()) LogInfo("JSON load attempts remaining: {}", --attempts);
  }
  if (!state.balance && !source.LoadCached())
    Log::Error("Error downloading balance file: {}", source.Error());
  result(state.balance.has_value());
}

Task ContentManager::LoadJSONHeroCache(Callback<bool> result) {
  ContentState& state = ContentState::Current();
  DocumentSource source("hero", [&](Value json) { state.heroes = HeroDocument(std::move(json)); });
  Log::Message("Starting download of hero stats");
  source.LoadCachedIfForced();
  if (!state.heroes) {
    co_await source.Download(StatSheets::GetHeroAddress());
    if (source.HasArrived()) Log::Message("Successfully downloaded hero stats file.");
  }
  if (!state.heroes && !source.LoadCached())
    Log::Error("Error downloading hero stats file: {}", source.Error());
  result(state.heroes.has_value());
}

Task ContentManager::LoadJSONWaveFormationCache(std::string formationName) {
  std::vector<FormationDocument>& formations = ContentState::Current().formations;
  // Appends where the other two downloads replace, so the documents of several maps gather in one
  // list.
  DocumentSource source("formation", [&](const Value& json) { formations.emplace_back(json); });
  if (source.LoadCachedIfForced()) co_return;
  co_await source.Download(StatSheets::GetFormationAddress(formationName));
  // The cached copy steps in when no formation at all has arrived; one from an earlier map is
  // enough to leave it unread.
  if (formations.empty()) source.LoadCached();
  if (!source.HasArrived()) Log::Error("Error in JSON Wave Formation downloading: {}", source.Error());
}

void ContentManager::SetForceLoadCache(bool force) {
  ContentState::Current().forceLoadCache = force;
}

}  // namespace vorrak
