/*
 * Plays a headless client's side of a match by answering the server's remote calls. Join loads the
 * scene and starts Connect, which loads content, spawns the lanes and opens the link; from then on
 * the handlers listed in Describe push `stage` forward as the server speaks. They keep the local
 * copy of the match up to date: the wave and phase in MatchContext, the units, the own hero and
 * the results. StartBuildPhase attaches a SensibleStrategy for the strategies that build, and that
 * component then acts through Requests() and the state kept here.
 */
#include "tools/scripted_player/scripted_player.h"

#include "content/content_manager.h"
#include "content/settings/deck_system_settings.h"
#include "content/stores/unit_prefab_store.h"
#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "match/lanes/lane_spawner.h"
#include "match/lanes/unit_combat_spawner.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "match/protocol/player_data_synchronizer.h"
#include "net/network.h"
#include "skills/cards/card_skills_client_handler.h"
#include "skills/cards/deck_system_utility.h"
#include "tools/scripted_player/build_grid.h"
#include "tools/scripted_player/sensible_strategy.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/looks/unit_animator.h"
#include "units/match_context.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// By when the server has put a unit back in its place between waves.
constexpr float kSecondsUntilReset = 1.5f;

}  // namespace

VORRAK_TYPE(ScriptedPlayer);

// Ties names to members. The four fields are read by this class but assigned nowhere in it, so
// their values have to come in through these names; the calls are the handlers that the server
// invokes by name.
void ScriptedPlayer::Describe(Type<ScriptedPlayer>& type) {
  using Self = ScriptedPlayer;
  type.Field("laneSpawner", &Self::laneSpawner)
      .Field("playerRecord", &Self::playerRecord)
      .Field("deckSystemSettings", &Self::deckSystemSettings)
      .Field("bastionAssetID", &Self::bastionAssetID)
      .Call("CreateNetworkPlayer", &Self::CreateNetworkPlayer, From::Server)
      .Call("SetPlayerStatus", &Self::SetPlayerStatus, From::Server)
      .Call("StartMatch", &Self::StartMatch, From::Server)
      .Call("StartBuildPhase", &Self::StartBuildPhase, From::Server)
      .Call("PhaseChangeBuildCallback", &Self::PhaseChangeBuildCallback, From::Server)
      .Call("PhaseChangeCombatCallback", &Self::PhaseChangeCombatCallback, From::Server)
      .Call("CreateNetworkedUnitCallback", &Self::CreateNetworkedUnitCallback, From::Server)
      .Call("StartHoloTeleportAnimation", &Self::StartHoloTeleportAnimation, From::Server)
      .Call("UpdateTugOfWarClientUICallback", &Self::UpdateTugOfWarClientUICallback, From::Server)
      .Call("ReceivedWaveBonusesCallback", &Self::ReceivedWaveBonusesCallback, From::Server)
      .Call("FailedToInstantiateGuardian", &Self::FailedToInstantiateGuardian, From::Server)
      .Call("AcknowledgeMatchEndCallback", &Self::AcknowledgeMatchEndCallback, From::Server)
      .Call("ServerDebugLog", &Self::ServerDebugLog, From::Server)
      .Call("LoadoutMended", &Self::LoadoutMended, From::Server)
      .Call("LoadoutRefused", &Self::LoadoutRefused, From::Server);
}

// The loaded scene has to hold a ScriptedPlayer. The orders are moved in before Connect starts,
// because Connect reads the loadout, the lanes and the server's address from them.
ScriptedPlayer& ScriptedPlayer::Join(PlayerOrders orders) {
  Scenes::LoadNow("Scripted_Player");
  ScriptedPlayer& player = *FindComponent<ScriptedPlayer>();
  player.orders = std::move(orders);
  player.StartRoutine(player.Connect());
  return player;
}

Task ScriptedPlayer::Connect() {
  DeckSystemUtility::Set(deckSystemSettings);
  // The callback turns a failed load into isCutOff, so the routine ends here with the stage still
  // at Preparing and no connection tried.
  co_await ContentManager::LoadClientContent({*this, [this](bool isLoaded) { isCutOff = !isLoaded; }});
  if (isCutOff) co_return;
  // The lanes come before the link, as the handlers that the server calls look them up through
  // LaneUtility.
  laneSpawner->Spawn(orders.loadout.laneID, orders.lanes);

  NetworkEvents& link = Network::Events();
  // The events are hooked up before the connection is requested, so that none of its outcomes can
  // come before there is a listener. Registration waits for the link to stand.
  link.ConnectedToServer.Add(*this, [this] { Requests().RegisterWithMatchServer(orders.loadout); });
  link.FailedToConnect.Add(*this, [this] { isCutOff = true; });
  link.DisconnectedFromServer.Add(*this, [this] { isCutOff = true; });
  stage = Stage::Connecting;
  // An error returned at once counts as cut off, just like a failure reported later through the
  // events.
  isCutOff = Requests().ConnectToGameServer(orders.server.address, orders.server.port, orders.token) !=
             ConnectionError::NoError;
}

MatchNetworkOperationsFascade& ScriptedPlayer::Requests() const {
  return *GetComponent<MatchNetworkOperationsFascade>();
}

LaneId ScriptedPlayer::OwnLane() const {
  return record->LaneID();
}

Vec3 ScriptedPlayer::InOwnLane(Vec3 local) const {
  return LaneUtility::Get(OwnLane())->LaneObj->TransformPoint(local);
}

// Finds the entry by the account of the loadout that this player joined with, and returns a copy
// of it. It gives nothing as well when results have come but none carries that account.
std::optional<MatchResultsParams> ScriptedPlayer::OwnResult() const {
  const auto own = std::ranges::find(results, orders.loadout.AccountID, &MatchResultsParams::accountID);
  return own == results.end() ? std::nullopt : std::optional(*own);
}

void ScriptedPlayer::CreateNetworkPlayer(ViewId id, BitStream initialRecord) {
  // From here on `record` is set, which OwnLane, InOwnLane and everything built on them depend on.
  record = PlayerDataSynchronizer::CreateCopy(playerRecord, id, std::move(initialRecord)).player.get();
  stage = Stage::Registered;
}

// A silent player stops at Loading and sends nothing. The others place the bastion at their lane's
// bastion point and register their cards before they report that the scene has loaded.
void ScriptedPlayer::StartMatch(const std::vector<std::string>&, int) {
  stage = Stage::Loading;
  if (orders.strategy == Strategy::Silent) return;
  const GameObject& spot = *LaneUtility::Get(OwnLane())->BastionPoint;
  Requests().InstantiateGuardian(bastionAssetID, spot.Position(), spot.Rotation(), false);
  GetComponent<CardSkillsClientHandler>()->RegisterCardsWithServer(orders.loadout.Cards());
  Requests().FinishedLoadingScene();
}

void ScriptedPlayer::StartBuildPhase(float startTime, float endTime) {
  stage = Stage::Playing;
  // Converts the server's start time to this world's clock. With a start at 50, a server time of
  // 42 and a local time of 10, the phase opens at 10 + 8 = 18; a start already past gives the
  // present moment.
  firstBuildPhaseOpens = Time::Now() + std::max(0.0, startTime - Network::ServerTime());
  // The first build phase takes the same path as later ones, so its wave is counted too. It runs
  // before a strategy is added, which therefore begins with the phase already at Build.
  PhaseChangeBuildCallback(false, startTime, endTime);
  if (orders.strategy == Strategy::Silent) return;
  Requests().InstantiateGuardian(orders.loadout.SelectedHero, InOwnLane(BuildGrid::HeroSpot()),
                                 LaneUtility::Get(OwnLane())->LaneObj->Rotation(), true);
  switch (orders.strategy) {
    case Strategy::Sensible:
      Host().AddComponent<SensibleStrategy>(*this, true);
      break;
    case Strategy::Builder:
      Host().AddComponent<SensibleStrategy>(*this, false);
      break;
    case Strategy::Unhurried:
      Host().AddComponent<SensibleStrategy>(*this, false, SensibleStrategy::Pace::Unhurried);
      break;
    case Strategy::Deliberate:
      Host().AddComponent<SensibleStrategy>(*this, false, SensibleStrategy::Pace::Deliberate);
      break;
    // BuildsNothing ends up here: its bastion and hero are ordered, but no component is added to
    // act further.
    default:
      break;
  }
}

void ScriptedPlayer::PhaseChangeBuildCallback(bool, float, float) {
  // There is no hero yet in the first build phase, since it arrives later through
  // CreateNetworkedUnitCallback.
  if (hero) hero->StopAllActivity();
  MatchContext& match = MatchContext::Current();
  ++match.wave;
  match.phase = MatchPhase::Build;
  // Raised only after wave and phase are set, so that listeners who read the context see the new
  // values.
  match.MatchPhaseChanged.Raise(MatchPhase::Build);
}

// The phase changes at once, but CombatStarted follows only after the charge delay. With a delay
// of 2, listeners to the first event run two seconds ahead of those to the second.
Task ScriptedPlayer::PhaseChangeCombatCallback(bool, float chargeDelay) {
  MatchContext& match = MatchContext::Current();
  match.phase = MatchPhase::Combat;
  match.MatchPhaseChanged.Raise(MatchPhase::Combat);
  co_await Seconds(chargeDelay);
  match.CombatStarted.Raise();
}

void ScriptedPlayer::CreateNetworkedUnitCallback(const std::string& assetID, Vec3 position, Quat rotation,
                                                 ViewId id, LaneId laneID, LaneId ownerLaneID,
                                                 int waveCreated, UnitFaction faction, bool isVoid) {
  // The copy is made under the id that the server gave, by which later calls such as
  // StartHoloTeleportAnimation find it again.
  UnitInfo& unit =
      InstantiateUnit(*UnitPrefabStore::Instance()->GetUnitByAssetID(assetID),
                      {assetID, position, rotation, laneID, ownerLaneID, waveCreated, faction, isVoid}, id);
  const bool isInOwnLane = laneID == OwnLane();
  if (unit.Smoother()) {
    unit.Smoother()->SetPlayerSendRate(isInOwnLane ? kUnitSendRateForObservedLane
                                                   : kUnitSendRateForUnobservedLane);
  }
  if (!unit.IsHero()) return;
  unit.Hero()->Init(!isInOwnLane);
  // Only a hero created in the own lane becomes `hero`; an ally's or opponent's hero in another
  // lane is set up as foreign and not kept.
  if (isInOwnLane) hero = unit.Hero();
}

// Does without the animation and ignores the delay it is sent: it waits a fixed time and then puts
// the unit in its build phase position.
Task ScriptedPlayer::StartHoloTeleportAnimation(ViewId unitId, float, std::int16_t) {
  const Handle<UnitInfo> unit = NetworkView::FindComponent<UnitInfo>(unitId);
  co_await Seconds(kSecondsUntilReset);
  // The unit may have gone during the wait, so the handle is tested again before use.
  if (!unit) co_return;
  if (unit->IsHero()) unit->Teleporter().TeleportHeroBackToZuvodiv();
  unit->Teleporter().PlaceAt(unit->buildPhasePosition);
  unit->Animator().StartUnitAnimation("Idle", true);
  // Comes last, so that the transfer is asked for once the unit stands in its new place.
  unit->View().Call("ForceDataTransfer", To::Server);
}

void ScriptedPlayer::UpdateTugOfWarClientUICallback(int teamARes, int teamBRes, LaneId, bool) {
  teamAResistance = teamARes;
  teamBResistance = teamBRes;
}

void ScriptedPlayer::ReceivedWaveBonusesCallback(const PlayerEndOfWaveBonuses& bonuses) {
  waveBonuses.push_back(bonuses);
}

void ScriptedPlayer::ServerDebugLog(const std::string& text, const std::string&, RemoteLogType) {
  serverNotes.push_back(text);
}

void ScriptedPlayer::LoadoutMended(const std::vector<std::string>& unowned,
                                   const std::vector<std::string>& replacements) {
  // Each unowned id gets a pair, even when there are fewer replacements; the size check keeps the
  // second index in range.
  for (std::size_t i = 0; i < unowned.size(); ++i)
    mendedLoadout.emplace_back(unowned[i], i < replacements.size() ? replacements[i] : "");
}

void ScriptedPlayer::AcknowledgeMatchEndCallback(std::vector<MatchResultsParams> allResults,
                                                 std::string encodedUsage) {
  stage = Stage::Finished;
  results = std::move(allResults);
  guardianUsage = std::move(encodedUsage);
  // Hanging up follows the storing of the results. The disconnect then sets isCutOff, so a
  // finished player that is cut off is the normal end, not a failure.
  if (orders.hangsUp) Requests().DisconnectFromGameServer();
}

}  // namespace vorrak
