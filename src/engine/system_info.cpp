/*
 * Collects what the system tells of the machine, and keeps a random device id in a file. The
 * helpers query system calls and the environment, and the constructor stores their answers. The id
 * takes a separate path: it is read or made at the first call of DeviceId and held in per-world
 * state from then on.
 */
#include "engine/system_info.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/world.h"

namespace vorrak {
namespace {

constexpr auto kDeviceIdFile = "device_id";
constexpr std::size_t kDeviceIdBytes = 16;
constexpr long kBytesPerMegabyte = 1024 * 1024;

int InstalledMemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Dividing by the number of pages in a megabyte avoids the large product of pages and page size:
  // with 4096-byte pages, 4194304 / 256 = 16384.
  return static_cast<int>(pages / (kBytesPerMegabyte / pageSize));
}

std::string OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0) return "Unknown";
  return fmt::format("{} {}", name.sysname, name.release);
}

// The language part of the locale's name, as the player's environment gives it.
std::string LanguageName() {
  static const std::array<std::pair<std::string_view, std::string_view>, 8> kNames{{{"en", "English"},
                                                                                    {"de", "German"},
                                                                                    {"fr", "French"},
                                                                                    {"es", "Spanish"},
                                                                                    {"it", "Italian"},
                                                                                    {"pt", "Portuguese"},
                                                                                    {"ru", "Russian"},
                                                                                    {"pl", "Polish"}}};
  // The first of these that is set names the language of messages.
  std::string_view locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // Here "de_DE.UTF-8" becomes "de" and gives German. "C", or no locale at all, matches no entry
  // and falls through to English.
  const std::string_view code = locale.substr(0, 2);
  for (const auto& [prefix, language] : kNames) {
    if (prefix == code) return std::string(language);
  }
  return "English";
}

std::string NewDeviceId() {
  std::random_device source;
  std::string id;
  // Two digits for each byte, a leading zero included (7 becomes "07"), give the 32 characters
  // that ReadOrMakeDeviceId checks for.
  for (std::size_t i = 0; i < kDeviceIdBytes; ++i) id += fmt::format("{:02x}", source() & 0xff);
  return id;
}

struct DeviceIdentity {
  std::string id;
};

std::string ReadOrMakeDeviceId(const std::filesystem::path& folder) {
  if (folder.empty()) return NewDeviceId();
  const std::filesystem::path path = folder / kDeviceIdFile;
  std::string id;
  // A missing file, or a word of another length, counts as no id, and a new one is made.
  if (std::ifstream stored(path); stored >> id && id.size() == kDeviceIdBytes * 2) return id;
  id = NewDeviceId();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // Written beside the preferences, readable by the player alone.
  const std::filesystem::path partial = path.string() + ".partial";
  {
    // The inner block closes the stream, so that the text is handed over before the file is
    // renamed.
    std::ofstream out(partial, std::ios::trunc);
    out << id << '\n';
  }
  chmod(partial.c_str(), S_IRUSR | S_IWUSR);
  // Renaming replaces the old file in one step. A failure is passed over, and the caller gets the
  // new id all the same.
  std::filesystem::rename(partial, path, ignored);
  return id;
}

}  // namespace

SystemInfo::SystemInfo()
    : deviceName("Desktop"),
      deviceModel("Desktop"),
      operatingSystem(OperatingSystem()),
      language(LanguageName()),
      memoryMegabytes(InstalledMemoryMegabytes()) {}

SystemInfo& SystemInfo::Current() {
  return PerWorld<SystemInfo>();
}

const std::string& SystemInfo::DeviceId() {
  DeviceIdentity& identity = PerWorld<DeviceIdentity>();
  if (identity.id.empty()) identity.id = ReadOrMakeDeviceId(World::Current().options.dataFolder);
  return identity.id;
}

void SystemInfo::OpenUrl(const std::string& url) {
  // This only raises the event; showing the page is left to its listeners.
  Current().UrlOpened.Raise(url);
}

}  // namespace vorrak
