/*
 * Publishes the build's versions in per-world storage when the component awakes, which lets the
 * static getters work without an instance.
 */
#include "core/build_versioning.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr std::string_view kLongVersionFile = "long_version.txt";

struct Versions {
  float server = 0;
  std::string longText;
};

}  // namespace

VORRAK_TYPE(BuildVersioning);

void BuildVersioning::Describe(Type<BuildVersioning>& type) {
  type.Field("serverVersion", &BuildVersioning::serverVersion);
}

float BuildVersioning::ServerVersion() {
  return PerWorld<Versions>().server;
}

const std::string& BuildVersioning::LongVersion() {
  return PerWorld<Versions>().longText;
}

std::string BuildVersioning::GetLongVersion() {
  return std::string(Trim(Assets::ReadFile(kLongVersionFile).value_or("")));
}

void BuildVersioning::Awake() {
  // Replaces both values together, so the last instance to awake wins. The log line below reads
  // the stored text and must come after.
  PerWorld<Versions>() = {serverVersion, GetLongVersion()};
  LogInfo("Build Version: {}", LongVersion());
}

}  // namespace vorrak
