/*
 * Sets up a server world and its clients, then keeps them alike by running the same work in each,
 * the server first. Spawn gives all copies of a unit one view id, and Copy and ApplyMod later find
 * the counterparts by it. Phase changes are also made world by world and not sent over the
 * network.
 */
#include "support/units/arena.h"

#include "match/lanes/player_lane_identity.h"
#include "match/lanes/unit_combat_spawner.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/movement/unit_movement_smoother.h"

namespace vorrak {
namespace {

constexpr int kPort = 7300;

void BuildLanes() {
  // Has to come first, because the lane template used below is one of the assets it provides.
  ProvideSparringRoster();
  for (LaneId lane = 0; lane < Arena::kLanes; ++lane) {
    Instantiate(Template("sparring/lane"), {.position = Arena::LaneCenter(lane)})
        .GetComponent<PlayerLaneIdentity>()
        ->RegisterAs(lane);
  }
}

void SetPhase(MatchPhase phase) {
  // Set before the event is raised, so that a handler reading the context sees the new phase.
  MatchContext::Current().phase = phase;
  MatchContext::Current().MatchPhaseChanged.Raise(phase);
}

}  // namespace

Arena::Arena(int clientCount) : server(Add({.isServer = true})), authority(server.Get<RecordingAuthority>()) {
  MatchContext::Current().authority = authority;
  authority.economy.AurumDestroyVoidUnitMultiplier = 1.25f;
  authority.economy.AurumDestroyOpposingPlayerGuardianBonusMultiplier = 1.5f;
  for (LaneId lane = 0; lane < kLanes; ++lane) {
    // The lowest bit picks the team: lanes 0 and 2 get team 0, lanes 1 and 3 get team 1.
    authority.players[lane].AssignTeamAndLaneID(lane, static_cast<TEAM_ID>(lane & 1));
  }
  EXPECT_EQ(Network::InitializeServer({.port = kPort}), ConnectionError::NoError);

  for (LaneId lane = 0; lane < clientCount; ++lane) {
    // The client is current until the end of this pass, so the context, the connection and
    // Network::Self below are its own. It must be in `clients` before Presenter(lane) looks it up
    // there.
    const World::Scope inClient(*clients.emplace_back(&Add()));
    Presenter(lane).ownLane = lane;
    MatchContext::Current().presenter = Presenter(lane);
    Network::Connect("127.0.0.1", kPort);
    // Waiting steps the whole group, so the server gets its turns to accept the connection.
    EXPECT_TRUE(StepUntil([] { return Network::Status() == ConnectionStatus::Connected; }));
    authority.players[lane].networkPlayer = Network::Self();
  }
  InEveryWorld(BuildLanes);
  InEveryWorld(LoadSparringHeroLevels);
  StepFrames(2);
}

UnitInfo& Arena::Spawn(const std::string& id, Vec3 offset, LaneId lane) {
  // Allocated once, outside the loop, since every world must register its copy under the same id.
  const ViewId view = Network::AllocateViewId();
  InEveryWorld([&] {
    const UnitInfo& original = *Template("sparring/" + id).Prototype().GetComponent<UnitInfo>();
    UnitInfo& unit = InstantiateUnit(original,
                                     {.position = LaneCenter(lane) + offset,
                                      .playerLaneID = lane,
                                      .ownerLaneID = lane,
                                      .faction = original.faction,
                                      .isVoid = original.faction == UnitFaction::Attacker},
                                     view);
    if (MatchContext::IsServer()) {
      // The flag is true on the server for a lane that a client plays, and on a client for every
      // lane but its own. With two clients, a hero on lane 1 gets true on the server and on client
      // 0, and false on client 1.
      if (unit.IsHero()) unit.Hero()->Init(lane < std::ssize(clients));
      return;
    }
    RecordingPresenter& presenter = PerWorld<RecordingPresenter>();
    if (unit.IsHero()) unit.Hero()->Init(lane != presenter.ownLane);
    if (unit.IsHero() && lane == presenter.ownLane) presenter.hero = unit.Hero();
    if (unit.Smoother()) {
      unit.Smoother()->SetPlayerSendRate(lane == presenter.watchedLane ? kUnitSendRateForObservedLane
                                                                       : kUnitSendRateForUnobservedLane);
    }
  });
  // The server is current again here, so this is its copy, and the call below goes out once every
  // world has the unit.
  UnitInfo& unit = *NetworkView::FindComponent<UnitInfo>(view);
  unit.View().Call("NetGameBuildUnitBasedOnRoleCallback", To::All, lane);
  return unit;
}

void Arena::StartCombat() {
  StepFrames(2);
  InEveryWorld([] {
    SetPhase(MatchPhase::Combat);
    MatchContext::Current().CombatStarted.Raise();
  });
  StepFrames(2);
}

void Arena::StartBuildPhase() {
  InEveryWorld([] { SetPhase(MatchPhase::Build); });
  StepFrames(2);
}

void Arena::ApplyMod(const UnitInfo& unit, const std::string& config, const std::string& carrier) {
  const ViewId id = unit.View().Id();
  // The mod is made anew inside each world, as its asset belongs to that world. The unit must
  // still exist in all of them, because the result of the lookup is used unchecked.
  InEveryWorld([&] { NetworkView::FindComponent<UnitInfo>(id)->Stats().ApplyMod(MakeMod(config, carrier)); });
}

Handle<UnitInfo> Arena::Copy(int client, ViewId id) {
  return In(*clients.at(client), [&] { return NetworkView::FindComponent<UnitInfo>(id); });
}

void Arena::InEveryWorld(const std::function<void()>& work) {
  In(server, work);
  for (LoggedWorld* client : clients) In(*client, work);
}

}  // namespace vorrak
