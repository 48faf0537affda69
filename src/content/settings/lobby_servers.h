#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/deployment_environment.h"
#include "engine/assets.h"

namespace vorrak {

enum class Region { Local, NorthAmericaEastProd, Caribbean, Virginia, Ireland, Turkey, Seoul };
VORRAK_ENUM(Region, Local, NorthAmericaEastProd, Caribbean, Virginia, Ireland, Turkey, Seoul)

struct LobbyServerInfo {
  static void Describe(Type<LobbyServerInfo>& type);

  Environments environment = Environments::Staging;
  Region region = Region::Local;
  std::string ip;
  int port = 0;
  // Hours added to UTC for the region's day.
  int timeZoneOffset = 0;
};

// Where each region's lobby is in each deployment. The client and the lobby server read the same list.
class LobbyServers : public Asset {
 public:
  static void Describe(Type<LobbyServers>& type);
  void OnLoaded() override;

  // The region's first entry for that environment.
  std::optional<LobbyServerInfo> GetBy(Region region, Environments environment) const;

  // For a player who has chosen none.
  Region defaultRegion = Region::Local;
  std::map<Region, std::vector<LobbyServerInfo>> regions;
};

}  // namespace vorrak
