/*
 * Turns the match server's calls into work on this client. Many of them are plain relays: the body
 * hands its arguments to the PrototypeLogic on the same object, as a method call or a raised
 * event, and keeps nothing itself. Others act on the scene: a player or a unit is built under the
 * view id that the server chose, and a later call finds the unit again by that id. The teleport
 * and the match end are coroutines that wait between their steps, so a unit held across a wait has
 * to be tested again.
 */
#include "client_match/model/prototype_logic_network_callbacks.h"

#include "client_match/model/match_music.h"
#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/floating_numbers_manager.h"
#include "client_match/visuals/hero_feedback.h"
#include "client_match/visuals/loadout_notice.h"
#include "content/match_settings.h"
#include "content/stores/unit_prefab_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/lanes/unit_combat_spawner.h"
#include "match/protocol/player_data_synchronizer.h"
#include "presentation/effects/holo_teleport_effect.h"
#include "presentation/effects/shadow_quads.h"
#include "services/account/account.h"
#include "services/match/match_results_panel_manager.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "units/looks/unit_animator.h"
#include "units/movement/ground_point_finder.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kSecondsBeforeResults = 0.2f;
constexpr float kSecondsUntilHeroReturns = 1.5f;
// The server moves a unit home a second after it sends it there, and its records say where it stood until
// then. A guardian is shown in its cell before that, and takes the server's records again once they say the
// same.
constexpr float kSecondsUntilTheServerHasMovedIt = 1.3f;

using Self = PrototypeLogicNetworkCallbacks;

}  // namespace

VORRAK_TYPE(PrototypeLogicNetworkCallbacks);

// Binds each call to its method by the string given here, so a string has to stay the same on both
// sides even when the method is renamed. OnUnitTeleportReset and FollowTheServerAgain are left out
// because they are called locally.
void PrototypeLogicNetworkCallbacks::Describe(Type<Self>& type) {
  type.Field("PlayerDataPrefabRef", &Self::PlayerDataPrefabRef)
      .Call("CreateNetworkPlayer", &Self::CreateNetworkPlayer, From::Server)
      .Call("CreateNetworkedUnitCallback", &Self::CreateNetworkedUnitCallback, From::Server)
      .Call("StartHoloTeleportAnimation", &Self::StartHoloTeleportAnimation, From::Server)
      .Call("AcknowledgeMatchEndCallback", &Self::AcknowledgeMatchEndCallback, From::Server)
      .Call("ServerDebugLog", &Self::ServerDebugLog, From::Server)
      .Call("LoadoutMended", &Self::LoadoutMended, From::Server)
      .Call("PhaseChangeBuildCallback", &Self::PhaseChangeBuildCallback, From::Server)
      .Call("PhaseChangeCombatCallback", &Self::PhaseChangeCombatCallback, From::Server)
      .Call("SetTimerValue", &Self::SetTimerValue, From::Server)
      .Call("UpdateTugOfWarClientUICallback", &Self::UpdateTugOfWarClientUICallback, From::Server)
      .Call("ReportHeroDeathCallback", &Self::ReportHeroDeathCallback, From::Server)
      .Call("UpgradePlasmaProductionFactoryForPlayer", &Self::UpgradePlasmaProductionFactoryForPlayer,
            From::Server)
      .Call("ReceivedWaveBonusesCallback", &Self::ReceivedWaveBonusesCallback, From::Server)
      .Call("ReceiveCardKillListBonusCallback", &Self::ReceiveCardKillListBonusCallback, From::Server)
      .Call("OpposingLaneDefeatBonusCallback", &Self::OpposingLaneDefeatBonusCallback, From::Server)
      .Call("FailedToInstantiateGuardian", &Self::FailedToInstantiateGuardian, From::Server)
      .Call("UpdateLaneLifeCallback", &Self::UpdateLaneLifeCallback, From::Server);
}

// The panel manager is reached through static calls and so outlives this component. Clearing it
// here keeps an earlier match's results out of this one, also in onboarding, where the match end
// stores no new ones.
void PrototypeLogicNetworkCallbacks::Start() {
  MatchResultsPanelManager::Clear();
}

// Dereferenced without a check: this component must share its object with a PrototypeLogic.
PrototypeLogic& PrototypeLogicNetworkCallbacks::Logic() const {
  return *GetComponent<PrototypeLogic>();
}

// Rebuilds the player from the server's record before the lane is read from it. The record is
// moved into the copy and must not be used here afterwards.
void PrototypeLogicNetworkCallbacks::CreateNetworkPlayer(ViewId id, BitStream record) {
  const Player& player =
      *PlayerDataSynchronizer::CreateCopy(PlayerDataPrefabRef, id, std::move(record)).player;
  Log::Message("Creating Network Player {}", player.playerAccountID);
  Service::MatchSettings()->PlayerLaneID = player.LaneID();
}

// Finds the prefab by its asset id, builds the unit under the server's view id, fits it out and
// then announces it to the model. An unknown asset id is logged and dropped, so a later teleport
// for that id finds no unit and only logs a warning.
void PrototypeLogicNetworkCallbacks::CreateNetworkedUnitCallback(const std::string& assetID, Vec3 position,
                                                                 Quat rotation, ViewId id, LaneId lane,
                                                                 LaneId ownerLane, int waveCreated,
                                                                 UnitFaction faction, bool isVoid) {
  const Handle<UnitInfo> original = UnitPrefabStore::Instance()->GetUnitByAssetID(assetID);
  if (!original) return Log::Warning("The server made a unit that this client does not know: {}", assetID);

  UnitInfo& unit = InstantiateUnit(
      *original, {assetID, position, rotation, lane, ownerLane, waveCreated, faction, isVoid}, id);
  // The shadows go by the owner's lane, while the send rate below goes by the lane the unit is in.
  if (const auto shadows = unit.Host().GetComponentInChildren<ShadowQuadManager>())
    shadows->CreateShadows(ownerLane);
  // The rate is chosen from the lane being watched at this moment. A unit made in another lane
  // starts with the rate for unobserved lanes, and one without a smoother gets no rate.
  if (unit.Smoother()) {
    const bool isWatched = lane == Logic().LanePlayerIsLookingAt();
    unit.Smoother()->SetPlayerSendRate(isWatched ? kUnitSendRateForObservedLane
                                                 : kUnitSendRateForUnobservedLane);
  }
  // Done before the unit is announced, so that the model first meets it with its health already
  // reset.
  unit.ResetHealth();
  Logic().UnitInstantiated(unit, lane);
}

// Plays a unit's teleport: the award number, the hologram, then the way back, which differs for
// guardians and heroes. The unit is held by a handle and tested after each wait, because it can be
// destroyed while the routine sleeps.
Task PrototypeLogicNetworkCallbacks::StartHoloTeleportAnimation(ViewId id, float delay,
                                                                std::int16_t goldAward) {
  const Handle<UnitInfo> unit = NetworkView::FindComponent<UnitInfo>(id);
  if (!unit) co_return Log::Warning("The server teleports a unit that this client does not have");
  co_await NextFrame();
  if (!unit) co_return;

  // An award of zero or less shows no number. The number starts at the top of the unit: over
  // ground at height 1, a unit 2 high gets it at height 3.
  if (goldAward > 0) {
    const Vec3 top = GroundPointFinder::GetGroundPoint(unit->Host()) + kUp * unit->GetUnitHeight();
    GetComponent<FloatingNumbersManager>()->SpawnAurumFloatingNumberCallback(goldAward, top);
  }
  HoloTeleportEffect& hologram = *unit->GetComponent<HoloTeleportEffect>();
  // Removed before it is added, so that a second teleport begun before the first has reset does
  // not leave two subscriptions and run the reset twice.
  hologram.UnitReset.Remove(*this);
  hologram.UnitReset.Add(*this, &Self::OnUnitTeleportReset);
  hologram.StartHoloTeleportAnimation(delay);

  // A guardian is handed back to the server from here, after a wait of its own. A hero is handed
  // back in OnUnitTeleportReset instead.
  if (!unit->IsHero()) {
    co_await RealSeconds(kSecondsUntilTheServerHasMovedIt);
    // A unit gone meanwhile, by its sale, its death or the match's end, has nowhere to return to.
    if (unit) FollowTheServerAgain(*unit);
    co_return;
  }
  // This wait is fixed and does not take the hologram's delay into account, so a longer delay does
  // not put off the hero's return.
  co_await Seconds(kSecondsUntilHeroReturns);
  if (!unit) co_return;
  unit->Teleporter().TeleportHeroBackToZuvodiv();
}

// Runs when the hologram raises UnitReset. The unit is set on its build phase position before a
// hero's smoother is switched on, so that smoothing begins from home and not from the place it
// left. The subscription is dropped at the end, which makes it last for one teleport.
void PrototypeLogicNetworkCallbacks::OnUnitTeleportReset(UnitInfo& unit) {
  unit.Host().SetPosition(unit.buildPhasePosition);
  if (unit.IsHero()) FollowTheServerAgain(unit);
  unit.Animator().ResetIdleAndFoward();
  unit.Animator().StartUnitAnimation("Idle", true);
  unit.GetComponent<HoloTeleportEffect>()->UnitReset.Remove(*this);
}

// The smoother is enabled before the request goes out, so it is already running when the server
// responds. A unit without a smoother still sends the request.
void PrototypeLogicNetworkCallbacks::FollowTheServerAgain(UnitInfo& unit) {
  if (unit.Smoother()) unit.Smoother()->SetEnabled(true);
  unit.View().Call("ForceDataTransfer", To::Server);
}

// Ends the match here: stores the results, works out whether this player won, tells the model, and
// then disconnects. The arguments are taken by value because the routine still needs them after
// its wait, when the caller's own may be gone.
Task PrototypeLogicNetworkCallbacks::AcknowledgeMatchEndCallback(std::vector<MatchResultsParams> results,
                                                                 std::string encodedUsage) {
  Log::Message("Recieved Match Results: {}", results.size());
  co_await Seconds(kSecondsBeforeResults);
  MatchResultsPanelManager::NoteMatchEnded();
  // Onboarding skips only the storing. The winner is still worked out below, and the match still
  // ends and disconnects.
  if (!Progress::IsOnboardingRunning()) {
    MatchResultsPanelManager::GuardianUsage() = GuardianMatchUsage(encodedUsage);
    MatchResultsPanelManager::MatchResultValues() = results;
  }
  // Stays false when no result carries this account's id, so a list without the player counts as a
  // loss.
  bool won = false;
  for (const MatchResultsParams& result : results) {
    if (result.accountID == Service::Account()->ID()) won = result.matchWon;
  }
  // MatchHasEnded raises MatchEnded, and this happens while the connection is still up. The
  // disconnect follows, and the music comes last.
  Logic().MatchHasEnded(won);
  MatchNetworkOperationsFascade::BaseInstance().DisconnectFromGameServer();
  MatchMusic::PlayResults(won);
}

// Keeps the server's severity in the local log. Types other than Error and Warning become messages
// tagged with their name, except that Message is written as "Log": the text "ready" gives
// "Server:Log:ready", with the stack trace on the next line.
void PrototypeLogicNetworkCallbacks::ServerDebugLog(const std::string& text, const std::string& stackTrace,
                                                    RemoteLogType type) {
  if (type == RemoteLogType::Error) return Log::Error("Server:{}\n{}", text, stackTrace);
  if (type == RemoteLogType::Warning) return Log::Warning("Server:{}\n{}", text, stackTrace);
  Log::Message("Server:{}:{}\n{}", type == RemoteLogType::Message ? "Log" : EnumName(type), text, stackTrace);
}

void PrototypeLogicNetworkCallbacks::LoadoutMended(const std::vector<std::string>& unowned,
                                                   const std::vector<std::string>& replacements) {
  LoadoutNotice::Show(unowned, replacements);
}

void PrototypeLogicNetworkCallbacks::PhaseChangeBuildCallback(bool laneLost, float startTime, float endTime) {
  Logic().StartBuildPhase(laneLost, startTime, endTime);
}

void PrototypeLogicNetworkCallbacks::PhaseChangeCombatCallback(bool isBossWave, float chargeDelay) {
  Log::Message("Phase Change Combat Callback Called");
  Logic().StartCombatPhase(isBossWave, chargeDelay);
}

// The value is passed to listeners and not stored, so one that subscribes late sees nothing until
// the next call.
void PrototypeLogicNetworkCallbacks::SetTimerValue(float value) {
  Logic().BuildTimerUpdate.Raise(value);
}

// The bastion is noted before the event is raised, so that a listener asking the model already
// finds it there.
void PrototypeLogicNetworkCallbacks::UpdateTugOfWarClientUICallback(int teamARes, int teamBRes,
                                                                    LaneId laneThatWasLost,
                                                                    bool lastInstance) {
  Logic().NoteBastionReached(laneThatWasLost);
  Logic().TugOfWarValueChanged.Raise(teamARes, teamBRes, laneThatWasLost, lastInstance);
}

// Goes straight to the feedback spawner: the model is not told of the death by this call.
void PrototypeLogicNetworkCallbacks::ReportHeroDeathCallback(LaneId killer, LaneId victim, LaneId eventLane,
                                                             bool killedByVoid) {
  HeroDeathFeedbackSpawner::Activate({killer, victim, eventLane, killedByVoid});
}

void PrototypeLogicNetworkCallbacks::UpgradePlasmaProductionFactoryForPlayer(LaneId lane, float multiplier) {
  Logic().PlasmaProductionUpgraded.Raise(lane, multiplier);
}

void PrototypeLogicNetworkCallbacks::ReceivedWaveBonusesCallback(const PlayerEndOfWaveBonuses& bonuses) {
  Logic().ReceivedEndOfWaveBonus.Raise(bonuses);
}

void PrototypeLogicNetworkCallbacks::ReceiveCardKillListBonusCallback(int bonus) {
  Logic().ReceivedCardKillsBonus.Raise(bonus);
}

void PrototypeLogicNetworkCallbacks::OpposingLaneDefeatBonusCallback(std::int16_t bonus) {
  Logic().ReceievedOpposingLaneDefeatBonus.Raise(bonus);
}

void PrototypeLogicNetworkCallbacks::FailedToInstantiateGuardian() {
  Logic().FailedToInstantiatedGuardian.Raise();
}

void PrototypeLogicNetworkCallbacks::UpdateLaneLifeCallback(const std::vector<LaneLife>& laneLifes) {
  Logic().LaneLifeUpdateReceived(laneLifes);
}

}  // namespace vorrak
