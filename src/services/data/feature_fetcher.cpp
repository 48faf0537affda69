/*
 * Loads the feature pictures for one shape of screen, from a kept file or over HTTP, and registers
 * each of them as an asset. Fetch finds the address in the title data and hands it to Download, a
 * routine that may go on after Fetch returns. A downloaded bundle is written to disk only once it
 * has been unpacked, so one of the wrong form is not kept. A failed download or a malformed bundle
 * is logged and ends the routine without calling the callback.
 */
#include "services/data/feature_fetcher.h"

#include <filesystem>

#include "core/log.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "net/http/http.h"
#include "services/data/cloud_data_store.h"
#include "services/data/title_data.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kCacheFolder = "feature_bundles";
constexpr auto kPictureFolder = "pictures/features/";
constexpr auto kSpriteFolder = "features/";

std::filesystem::path CacheFolder() {
  // With no data folder the result is empty, which the callers take to mean that nothing is kept.
  const std::filesystem::path& data = World::Current().options.dataFolder;
  return data.empty() ? data : data / kCacheFolder;
}

// The address picks the file only through its hash, so that no address can name a path.
std::filesystem::path CacheFile(const std::string& address, int version) {
  std::uint64_t hash = 14695981039346656037u;
  // The cast stops bytes above 127 from being sign-extended where char is signed, so an address
  // hashes alike on every platform.
  for (const char letter : address) hash = (hash ^ static_cast<std::uint8_t>(letter)) * 1099511628211u;
  // A hash of 255 with version 3 gives "00000000000000ff_3.json". A new version therefore gets a
  // new file and leaves the older one in place.
  return CacheFolder() / fmt::format("{:016x}_{}.json", hash, version);
}

bool IsKept(const std::string& address, int version) {
  std::error_code ignored;
  return !CacheFolder().empty() && std::filesystem::exists(CacheFile(address, version), ignored);
}

// Slashes and dots are refused because the name becomes part of an asset path.
bool IsPictureName(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' || letter == '-';
  });
}

// Makes the bundle's pictures known to this world. Throws DataError on a bundle of another form.
std::vector<Sprite> Unpack(const std::string& bundle) {
  const Value document = Value::ParseJson(bundle, "feature bundle");
  if (!document.IsMap()) document.Fail("a feature bundle is a map of pictures");
  std::vector<Sprite> pictures;
  for (const Value::Member& member : document.Members()) {
    if (!IsPictureName(member.key) || !member.value.IsString()) {
      Log::Warning("Skipping the feature picture \"{}\"", member.key);
      continue;
    }
    // A picture "icon" is provided under "pictures/features/icon", while its sprite is named
    // "features/icon".
    Assets::Provide(kPictureFolder + member.key, member.value.AsString(), ".svg");
    pictures.push_back({kSpriteFolder + member.key});
  }
  return pictures;
}

}  // namespace

VORRAK_TYPE(FeatureFetcher);

bool FeatureFetcher::Fetch(AspectRatio screen, Callback<std::vector<Sprite>> finished) {
  const vorrak::TitleData& title = Service::CloudData()->Title();
  // The keys of the links have no underscores and write "by" for "x": an enumerator spelled _16x9
  // would be looked up as "16by9".
  const std::string name = Replace(Replace(EnumName(screen), "_", ""), "x", "by");
  const auto link = title.FeatureLinks().find(name);
  if (link == title.FeatureLinks().end()) return false;
  // Asked before the routine starts, since Download may write this very file and change the
  // answer.
  const bool isKept = IsKept(link->second, title.FeatureBundleVersion());
  StartRoutine(Download(link->second, title.FeatureBundleVersion(), std::move(finished)));
  return isKept;
}

// The address and the callback are taken by value because the routine can outlive the call, and
// newer title data may replace the links meanwhile.
Task FeatureFetcher::Download(std::string address, int version, Callback<std::vector<Sprite>> finished) {
  const WorldOptions& options = World::Current().options;
  if (options.platform != Platform::IPhone && !options.isEditor) co_return;

  std::optional<std::string> bundle;
  if (IsKept(address, version)) bundle = ReadWholeFile(CacheFile(address, version));
  const bool wasKept = bundle.has_value();
  if (!bundle) {
    HttpResponse response;
    co_await Http::Fetch({.url = address}, response);
    if (!response.Succeeded()) {
      Log::Message("Error loading feature bundle: {}", response.error);
      co_return;
    }
    bundle = std::move(response.body);
  }

  std::vector<Sprite> pictures;
  try {
    pictures = Unpack(*bundle);
  } catch (const DataError& fault) {
    Log::Message("Error loading feature bundle: {}", fault.what());
    co_return;
  }
  if (!wasKept && !CacheFolder().empty()) {
    Guarded("Keeping a feature bundle", [&] { WriteFileAtomically(CacheFile(address, version), *bundle); });
  }
  Log::Message("Loaded asset bundle");
  finished(std::move(pictures));
}

void FeatureFetcher::ClearCache() {
  std::error_code ignored;
  std::int64_t bytes = 0;
  if (!CacheFolder().empty() && std::filesystem::exists(CacheFolder(), ignored)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CacheFolder(), ignored)) {
      if (entry.is_regular_file(ignored)) bytes += static_cast<std::int64_t>(entry.file_size(ignored));
    }
  }
  Log::Message("Space occupied: {}", bytes);
  if (!CacheFolder().empty()) std::filesystem::remove_all(CacheFolder(), ignored);
}

}  // namespace vorrak
