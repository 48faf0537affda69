// Stand-ins for the match server and the client, which note what the simulation asks of them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/catalogs/economy_catalog.h"
#include "content/player/player.h"
#include "engine/game_object.h"
#include "units/match_authority.h"
#include "units/match_presenter.h"

namespace vorrak {

// Tallies what the simulation reports on the server. A report only changes the fields below: it
// ends no match and pays no one, so a test reads the outcome straight from them.
class RecordingAuthority : public Object, public IMatchAuthority {
 public:
  Player* GetPlayer(LaneId lane) override;
  Player* GetPlayer(Peer connection) override;
  int NumTotalParticipants() const override { return static_cast<int>(players.size()); }
  std::vector<Peer> GetPlayersExcept(Peer sender) override;
  // Stays true even after a lane is lost, so the simulation is never told that the match has
  // ended.
  bool IsMatchRunning() const override { return true; }
  const EconomyCatalog& Economy() override { return economy; }

  // `at` throws for a lane outside 0 to 3, where GetPlayer would give null.
  void RegisterHeroDeath(LaneId lane) override { ++players.at(lane).heroDeaths; }
  void RegisterHeroKill(LaneId lane) override { ++players.at(lane).heroKills; }
  void RegisterMatchUnitLost(LaneId lane) override { ++players.at(lane).unitsLost; }
  // A lane's sum starts at 0 with its first bounty: two defeats worth 10 each on lane 1 leave 20
  // in bounties[1].
  void RegisterMatchUnitDefeated(std::int16_t bounty, LaneId lane) override { bounties[lane] += bounty; }
  void RegisterLaneLost(LaneId lane, int resistanceLoss) override {
    lanesLost.emplace_back(lane, resistanceLoss);
  }
  void RegisterZuvodivVorrak(UnitInfo&, LaneId, bool) override {}
  void ReportHeroDeath(LaneId, LaneId, LaneId, bool) override { ++heroDeathsReported; }
  void SpawnAurumFloatingNumber(int, Vec3, LaneId) override {}
  void SpawnEvadeFloatingText(UnitFaction, Vec3, LaneId) override { ++evasionsShown; }

  // The index is the lane. The size is also the number of participants and the range that
  // GetPlayer accepts, and Arena fills one entry for each of its four lanes.
  std::array<Player, 4> players;
  // Handed out by reference, so a multiplier that a test changes counts from the next read.
  EconomyCatalog economy;
  // By lane.
  std::map<int, int> bounties;
  // Lane and resistance lost, in the order of the reports.
  std::vector<std::pair<int, int>> lanesLost;
  int heroDeathsReported = 0;
  int evasionsShown = 0;
};

// Answers the simulation from fields that a test sets, and notes what it was asked to show. Each
// client world of an Arena has its own, so the clients' records stay apart.
class RecordingPresenter : public Object, public IMatchPresenter {
 public:
  LaneId OwnLane() override { return ownLane; }
  std::string OwnName() override { return "Player" + std::to_string(ownLane); }
  Handle<HeroicUnitController> PlayerHero() override { return hero; }
  LaneId LanePlayerIsLookingAt() override { return watchedLane; }
  bool IsLaneShownLocked(LaneId) override { return false; }

  bool CanAllowInput() override { return true; }
  Quat CameraRotation() override { return cameraRotation; }
  // From straight above that point of the ground.
  Ray ScreenPointToRay(Vec2 point) override { return {{point.x, 50, point.y}, -kUp}; }
  void SetHeroTapsEnabled(bool enabled) override { areHeroTapsEnabled = enabled; }
  void AddHeroTapHandler(Callback<Vec2> handler) override { tap = handler; }

  // Damage and healing share one list, which keeps their order: a hit for 10 and then a heal for 5
  // give -10, 5.
  void SpawnDamageFloatingNumber(int number, UnitFaction, Vec3, bool) override { numbers.push_back(-number); }
  void SpawnHealingFloatingNumber(int number, UnitFaction, Vec3, bool) override { numbers.push_back(number); }
  void AnnounceHeroArrival(const std::string& playerName, TEAM_ID) override {
    arrivals.push_back(playerName);
  }

  bool IsTeleportAnimationRunning(const UnitInfo&) override { return isTeleportAnimationRunning; }
  void ShowHeroTeleport(const UnitInfo&, Vec3) override { ++teleportEffects; }
  void PlayVoidDeath(UnitInfo&) override { ++voidDeaths; }
  void FollowTarget(GameObject&, GameObject&) override {}
  void StartWeaponTrail(GameObject& weapon, float, float) override {
    trails.push_back("start " + weapon.Name());
  }
  void FadeWeaponTrail(GameObject& weapon, float) override { trails.push_back("fade " + weapon.Name()); }
  Handle<GameObject> InstantiateVFX(const Template& effect, Vec3 position, Quat) override;
  void ShowCardCast(const Template&, Vec3, const CardSkill&, LaneId, LaneId) override {}
  void StartShake(const ShakeParameters&) override { ++shakes; }
  // The int taken by reference is left as the caller had it.
  void PlaySound(const Sound&, const GameObject&, int&, int) override {}

  LaneId ownLane = kNoLane;
  // Arena::Spawn reads this when it chooses a unit's send rate, so watch another lane before
  // spawning there.
  LaneId watchedLane = 0;
  // Filled by Arena::Spawn when a hero is spawned on the client's own lane; a later one takes its
  // place.
  Handle<HeroicUnitController> hero;
  Quat cameraRotation;
  bool isTeleportAnimationRunning = false;

  bool areHeroTapsEnabled = true;
  // The handler added last, for the test to call with a screen point. Calling it directly does not
  // look at `areHeroTapsEnabled`.
  Callback<Vec2> tap;
  // Damage is negative.
  std::vector<int> numbers;
  std::vector<std::string> arrivals;
  std::vector<std::string> trails;
  // Empty objects, named after their templates.
  std::vector<Handle<GameObject>> effects;
  int shakes = 0;
  int teleportEffects = 0;
  int voidDeaths = 0;
};

}  // namespace vorrak
