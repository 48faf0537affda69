/*
 * Describes the list of lobby servers, completes its entries after loading and looks one up by
 * region and environment.
 */
#include "content/settings/lobby_servers.h"

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(LobbyServers);

void LobbyServerInfo::Describe(Type<LobbyServerInfo>& type) {
  type.Field("environment", &LobbyServerInfo::environment)
      .Field("ip", &LobbyServerInfo::ip)
      .Field("port", &LobbyServerInfo::port)
      .Field("timeZoneOffset", &LobbyServerInfo::timeZoneOffset);
}

void LobbyServers::Describe(Type<LobbyServers>& type) {
  type.Field("defaultRegion", &LobbyServers::defaultRegion).Field("regions", &LobbyServers::regions);
}

// The region is not a described field of an entry, so it is copied from the map's key. Without
// this step each entry would keep the default, Local.
void LobbyServers::OnLoaded() {
  for (auto& [region, servers] : regions) {
    for (LobbyServerInfo& server : servers) server.region = region;
  }
}

// Returns a copy, or nothing when the region is not listed or has no entry for the environment.
std::optional<LobbyServerInfo> LobbyServers::GetBy(Region region, Environments environment) const {
  const auto listed = regions.find(region);
  if (listed == regions.end()) return std::nullopt;
  const auto server = std::ranges::find(listed->second, environment, &LobbyServerInfo::environment);
  return server == listed->second.end() ? std::nullopt : std::optional(*server);
}

}  // namespace vorrak
