#pragma once

#include <cstdint>
#include <vector>

#include "engine/bit_stream.h"
#include "engine/math.h"
#include "units/lanes/lane_id.h"
#include "units/unit_faction.h"

namespace vorrak {

class Player;
class UnitInfo;
class EconomyCatalog;

// What the simulation asks of the match server. The implementer is an Object, and sets
// `MatchContext::Current().authority`.
class IMatchAuthority {
 public:
  virtual ~IMatchAuthority() = default;

  virtual bool IsMatchRunning() const = 0;
  // The human or bot who plays that lane, if any.
  virtual Player* GetPlayer(LaneId lane) = 0;
  virtual Player* GetPlayer(Peer connection) = 0;
  // Humans and bots.
  virtual int NumTotalParticipants() const = 0;
  // The connections of all human players but one.
  virtual std::vector<Peer> GetPlayersExcept(Peer sender) = 0;
  virtual const EconomyCatalog& Economy() = 0;

  // These count towards a player's results.
  virtual void RegisterHeroDeath(LaneId lane) = 0;
  virtual void RegisterHeroKill(LaneId lane) = 0;
  virtual void RegisterMatchUnitLost(LaneId lane) = 0;
  // Pays a bounty.
  virtual void RegisterMatchUnitDefeated(std::int16_t bounty, LaneId lane) = 0;
  // The lane's bastion has fallen.
  virtual void RegisterLaneLost(LaneId lane, int resistanceLoss) = 0;
  // An attacker has reached it. `lastUnit` is whether it was the last of its wave in that lane.
  virtual void RegisterZuvodivVorrak(UnitInfo& unit, LaneId lane, bool lastUnit) = 0;

  // Tells every client. `eventLane` is where the hero fell.
  virtual void ReportHeroDeath(LaneId killerLane, LaneId victimLane, LaneId eventLane, bool killedByVoid) = 0;
  // These two are shown to that lane's player only.
  virtual void SpawnAurumFloatingNumber(int number, Vec3 position, LaneId lane) = 0;
  virtual void SpawnEvadeFloatingText(UnitFaction faction, Vec3 position, LaneId lane) = 0;
};

}  // namespace vorrak
