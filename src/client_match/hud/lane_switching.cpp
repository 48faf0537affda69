/*
 * Lays out the lane map and keeps it in step with the match. The controller turns settings, lane
 * data, hero positions and phase changes into calls on the view, which finds the slot of a lane
 * and changes its markers, health and banners. The won and lost markers are also the record of
 * which lanes are locked, so clearing them at a phase change opens the lanes again. In combat a
 * routine looks for lanes whose attackers are gone, while breachedLanes keeps it from calling a
 * lane held that the wave got through. The keyboard listener sends its lane requests to the match
 * view instead.
 */
#include "client_match/hud/lane_switching.h"

#include <algorithm>

#include "client_match/hud/lane_status_view.h"
#include "client_match/hud/match_ui.h"
#include "client_match/model/hero_unit_tracker.h"
#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/system_info.h"
#include "engine/ui/widgets.h"
#include "match/lanes/lane.h"
#include "services/account/account.h"
#include "services/match/match_statistics.h"
#include "services/service.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr const char* kBannerName = "Username";
// A slot may show its player's name on a label of this name.
constexpr const char* kSlotNameLabel = "Name";

void ShowAll(const std::vector<Handle<GameObject>>& objects, bool shown) {
  for (const Handle<GameObject>& object : objects) {
    if (object) object->SetActive(shown);
  }
}

// The player's team first, then the others, each by lane.
template <class Record, class IsOwnTeam>
std::vector<Record> TeamFirst(std::vector<Record> records, IsOwnTeam isOwnTeam, LaneId Record::* lane) {
  // If lanes 3 to 5 are the player's team, lanes 0 to 5 come out as 3, 4, 5, 0, 1, 2. SetViews
  // relies on this order to put the own team in the first slots.
  std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
    const bool aOwn = isOwnTeam(a);
    const bool bOwn = isOwnTeam(b);
    return aOwn != bOwn ? aOwn : a.*lane < b.*lane;
  });
  return records;
}

std::string AccountId() {
  const Handle<IAccount>& account = Service::Account();
  return account ? account->ID() : std::string{};
}

}  // namespace

VORRAK_TYPE(LaneSwitchingView);
VORRAK_TYPE(MatchUIViewLaneChangeKeyboardListener);

void LaneSwitchingView::Describe(Type<LaneSwitchingView>& type) {
  using Self = LaneSwitchingView;
  type.Field("backgrounds1v1", &Self::backgrounds1v1)
      .Field("backgrounds2v2", &Self::backgrounds2v2)
      .Field("backgrounds3v3", &Self::backgrounds3v3)
      .Field("views", &Self::views)
      .Field("greenTeamDefendedIndicator", &Self::greenTeamDefendedIndicator)
      .Field("greenTeamLostIndicator", &Self::greenTeamLostIndicator)
      .Field("redTeamDefendedIndicator", &Self::redTeamDefendedIndicator)
      .Field("redTeamLostIndicator", &Self::redTeamLostIndicator);
}

void LaneSwitchingView::Awake() {
  // The taps of all slots are passed on through the view's own ButtonClicked, so a listener needs
  // one subscription for the whole map.
  for (const Handle<PlayerLaneStatusView>& slot : views) {
    if (slot) slot->ButtonClicked.Add(*this, &LaneSwitchingView::OnButtonClicked);
  }
}

void LaneSwitchingView::SetViews(const std::vector<LaneIDModel>& models) {
  const std::size_t count = models.size();
  // The count is of players in both teams, so 2 means one against one. The 3v3 background also
  // serves every other count.
  ShowAll(backgrounds1v1, count == 2);
  ShowAll(backgrounds2v2, count == 4);
  ShowAll(backgrounds3v3, count != 2 && count != 4);
  // Which slot takes each model, and whether it uses the alternate hero marker.
  std::vector<std::pair<int, bool>> placement;
  // Models come with the own team first, and the other team starts at slot 3. With four players,
  // models 0 and 1 take slots 0 and 1, and models 2 and 3 take slots 3 and 4. With six, each model
  // takes the slot of its own number.
  if (count == 2) {
    placement = {{0, true}, {3, true}};
  } else if (count == 4) {
    placement = {{0, false}, {1, true}, {3, false}, {4, true}};
  } else {
    for (std::size_t i = 0; i < count && i < views.size(); ++i)
      placement.emplace_back(static_cast<int>(i), false);
  }
  if (count == 2 || count == 4) {
    // The small layouts leave gaps, so every slot is hidden here and the loop below shows only
    // those that get a player.
    for (const Handle<PlayerLaneStatusView>& slot : views) {
      if (slot) slot->Host().SetActive(false);
    }
  }
  for (std::size_t i = 0; i < placement.size(); ++i) {
    const auto [index, alternate] = placement[i];
    // A player whose slot is not there is passed over, and the others keep their places.
    if (index >= static_cast<int>(views.size()) || !views[index]) continue;
    PlayerLaneStatusView& slot = *views[index];
    slot.Host().SetActive(true);
    slot.SetUserLaneIndicatorStatus(models[i].isUser);
    // The camera marker starts on the player's own lane and moves when a lane transition finishes.
    slot.SetCurrentCamaraIndicatorStatus(models[i].isUser);
    // This gives the slot its lane. Until then SlotOf cannot find it, and calls for that lane do
    // nothing.
    slot.Init(models[i].laneNo, models[i].userName, alternate);
    if (const Handle<GameObject> name = slot.Host().FindChild(kSlotNameLabel)) {
      if (const Handle<Text> text = name->GetComponent<Text>()) text->SetText(models[i].userName);
    }
  }
}

// Hidden slots are searched too, so callers that must not touch them check for that themselves. A
// slot that was given no lane still holds kNoLane.
PlayerLaneStatusView* LaneSwitchingView::SlotOf(LaneId lane) const {
  for (const Handle<PlayerLaneStatusView>& slot : views) {
    if (slot && slot->LaneID() == lane) return slot.Get();
  }
  return nullptr;
}

void LaneSwitchingView::SetHealth(LaneId lane, float health) {
  PlayerLaneStatusView* slot = SlotOf(lane);
  // A new health value starts a routine on the slot, so a hidden slot is left alone.
  if (slot && slot->Host().IsActive()) slot->SetHealth(health);
}

void LaneSwitchingView::SetHeroLaneCount(LaneId lane, int allyCount, int enemyCount) {
  PlayerLaneStatusView* slot = SlotOf(lane);
  if (slot && slot->Host().IsActive()) slot->SetHeroCount(allyCount, enemyCount);
}

void LaneSwitchingView::SetHeroLocation(LaneId lane) {
  // The hero is in one lane at a time, so all markers go off before one comes on. For a lane
  // without a slot, none stays lit.
  for (const Handle<PlayerLaneStatusView>& slot : views) {
    if (slot) slot->ToggleHeroInLane(false);
  }
  if (PlayerLaneStatusView* slot = SlotOf(lane)) slot->ToggleHeroInLane(true);
}

void LaneSwitchingView::SetCurrentLaneIndicator(LaneId lane) {
  for (const Handle<PlayerLaneStatusView>& slot : views) {
    if (slot) slot->SetCurrentCamaraIndicatorStatus(slot->LaneID() == lane);
  }
}

void LaneSwitchingView::SetButtonStatus(bool status) {
  for (const Handle<PlayerLaneStatusView>& slot : views) {
    if (!slot) continue;
    if (const Handle<Button> button = slot->GetComponent<Button>()) button->SetInteractable(status);
  }
}

// Clears the outcome of the last wave. IsLaneLocked reads the slot markers, so this also unlocks
// every lane.
void LaneSwitchingView::PhaseChanged() {
  ShowAll(
      {greenTeamDefendedIndicator, greenTeamLostIndicator, redTeamDefendedIndicator, redTeamLostIndicator},
      false);
  for (const Handle<PlayerLaneStatusView>& slot : views) {
    if (slot) ShowAll({slot->laneLostIndicator, slot->laneWonIndicator}, false);
  }
}

void LaneSwitchingView::LaneLost(LaneId lane, bool isOwnTeam) {
  MarkLane(lane, isOwnTeam, true);
}

void LaneSwitchingView::LaneWon(LaneId lane, bool isOwnTeam) {
  MarkLane(lane, isOwnTeam, false);
}

namespace {

// Hidden children are searched as well, because MarkLane writes the name while the banner is
// switched off.
Handle<Text> NameOn(const GameObject& banner) {
  const Handle<GameObject> name = banner.FindDescendant(kBannerName);
  return name ? name->GetComponentInChildren<Text>(Inactive::Include) : nullptr;
}

}  // namespace

// Marks the outcome on the slot, then announces it on a banner. Green banners are for the player's
// team and red ones for the other. Each team has one banner per outcome, so a second lane lost by
// the same team replaces the first name on it.
void LaneSwitchingView::MarkLane(LaneId lane, bool isOwnTeam, bool lost) {
  PlayerLaneStatusView* slot = SlotOf(lane);
  if (!slot) return;
  const Handle<GameObject> marker = lost ? slot->laneLostIndicator : slot->laneWonIndicator;
  if (marker) marker->SetActive(true);
  // A lost lane may have been shown as defended before, so that marker and its banner are
  // withdrawn before the lost banner goes up.
  if (lost) LaneBreached(lane, isOwnTeam);
  const Handle<GameObject> banner = lost
                                        ? (isOwnTeam ? greenTeamLostIndicator : redTeamLostIndicator)
                                        : (isOwnTeam ? greenTeamDefendedIndicator : redTeamDefendedIndicator);
  if (!banner) return;
  banner->SetActive(false);
  if (const Handle<Text> name = NameOn(*banner)) name->SetText(slot->PlayerID());
  // The newest word goes under those already shown, which keep their places rather than give one up to it.
  if (const Handle<GameObject> column = banner->Parent()) banner->SetSiblingIndex(column->ChildCount() - 1);
  banner->SetActive(true);
}

void LaneSwitchingView::LaneBreached(LaneId lane, bool isOwnTeam) {
  PlayerLaneStatusView* slot = SlotOf(lane);
  if (!slot) return;
  // A lane that its wave got through was not held, whatever was shown before the news came.
  if (slot->laneWonIndicator) slot->laneWonIndicator->SetActive(false);
  const Handle<GameObject> banner = isOwnTeam ? greenTeamDefendedIndicator : redTeamDefendedIndicator;
  const Handle<Text> name = banner ? NameOn(*banner) : nullptr;
  // The defended banner is shared by the team's lanes. It goes only while it names this lane's
  // player; otherwise it tells of another lane, which still stands.
  if (name && name->GetText() == slot->PlayerID()) banner->SetActive(false);
}

// The marker itself is the record of a loss; no other field of the view keeps it. A lane without a
// slot counts as not lost.
bool LaneSwitchingView::GetLaneLostIndicatorStatus(LaneId lane) const {
  const PlayerLaneStatusView* slot = SlotOf(lane);
  return slot && slot->laneLostIndicator && slot->laneLostIndicator->IsActiveSelf();
}

bool LaneSwitchingView::GetLaneWonIndicatorStatus(LaneId lane) const {
  const PlayerLaneStatusView* slot = SlotOf(lane);
  return slot && slot->laneWonIndicator && slot->laneWonIndicator->IsActiveSelf();
}

bool LaneSwitchingView::IsLaneLocked(LaneId lane) const {
  return GetLaneLostIndicatorStatus(lane) || GetLaneWonIndicatorStatus(lane);
}

LaneSwitchingController::LaneSwitchingController(LaneSwitchingDataSyncer& syncer, LaneSwitchingView& view,
                                                 HeroUnitTracker& heroTracker, PrototypeLogic& logic,
                                                 MatchStatistics& statistics)
    : view(view), logic(logic), model(syncer), statistics(statistics) {
  syncer.OnLaneDataUpdated.Add(*this, &LaneSwitchingController::OnLaneDataUpdated);
  heroTracker.HeroLaneDataUpdated.Add(*this, &LaneSwitchingController::OnHeroLaneDataUpdated);
  logic.MatchPhaseChanged.Add(*this, &LaneSwitchingController::OnMatchPhaseChanged);
  logic.MatchEnded.Add(*this, &LaneSwitchingController::OnMatchEnded);
  // The map is filled at once from the settings, and laid out again by the first lane data that
  // holds the player's lane.
  SetViewsFromSettings();
  // Here this->view is the member handle; a plain view would mean the constructor's parameter,
  // which is gone by the time the event comes.
  logic.FinishedLaneTransition.Add(*this,
                                   [this](LaneId lane, bool) { this->view->SetCurrentLaneIndicator(lane); });
  logic.TugOfWarValueChanged.Add(*this, &LaneSwitchingController::TugOfWarStateUpdate);
  // The logic asks the map whether a lane is locked, so the answer always agrees with the markers
  // on it.
  logic.IsLaneShownLocked.Set(view, &LaneSwitchingView::IsLaneLocked);
}

void LaneSwitchingController::SetViewsFromSettings() {
  const Handle<MatchSettings>& settings = Service::MatchSettings();
  if (!settings) return;
  const std::string accountId = AccountId();
  const auto own =
      std::find_if(settings->PlayersInMatch.begin(), settings->PlayersInMatch.end(),
                   [&](const PlayerLoadoutData& player) { return player.AccountID == accountId; });
  if (own == settings->PlayersInMatch.end()) return;
  const TEAM_ID team = own->team;
  // The list is kept because the combat routine and the health reset of the build phase go through
  // it. If the settings or the player's entry are missing it stays empty, and neither of them
  // touches a lane.
  playerList = TeamFirst(
      settings->PlayersInMatch, [team](const PlayerLoadoutData& player) { return player.team == team; },
      &PlayerLoadoutData::laneID);
  std::vector<LaneIDModel> models;
  for (const PlayerLoadoutData& player : playerList) {
    models.push_back({ShownPlayerName(player.DisplayName), player.laneID, player.AccountID == accountId});
  }
  view->SetViews(models);
}

void LaneSwitchingController::OnLaneDataUpdated(const std::vector<LaneSwitchingData>& laneData) {
  // By the own lane rather than by name, which another player may share.
  const Player* record = PrototypeLogic::PlayerMatchData();
  // Runs until it succeeds once: it waits for the player's record and for lane data that includes
  // the own lane, whose team then decides the order. Later updates leave the layout alone.
  if (!viewsSet && record) {
    const LaneId ownLane = record->LaneID();
    const auto own = std::find_if(laneData.begin(), laneData.end(),
                                  [&](const LaneSwitchingData& lane) { return lane.laneID == ownLane; });
    if (own != laneData.end()) {
      const TEAM_ID team = own->teamID;
      std::vector<LaneIDModel> models;
      for (const LaneSwitchingData& lane : TeamFirst(
               laneData, [team](const LaneSwitchingData& lane) { return lane.teamID == team; },
               &LaneSwitchingData::laneID)) {
        models.push_back({ShownPlayerName(lane.username), lane.laneID, lane.laneID == ownLane});
      }
      view->SetViews(models);
      viewsSet = true;
    }
  }
  if (logic->CurrentMatchPhase() != MatchPhase::Combat) return;
  // Updates outside combat have returned already and are not counted. With a refresh every 4, the
  // counter goes 1, 2, 3 and returns; the fourth update sets it back to 0 and refreshes.
  if (++syncDelayCount < kHealthRefreshEvery) return;
  syncDelayCount = 0;
  for (const LaneSwitchingData& lane : laneData) view->SetHealth(lane.laneID, GetHealth(lane.laneID));
  SetHeroLocation(-1);
}

// Life is a share, with 1 for full. A lane that the data does not list reads as full, while
// without the data source every lane reads 0.
float LaneSwitchingController::GetHealth(LaneId lane) const {
  if (!model) return 0;
  for (const LaneSwitchingData& data : model->LaneData()) {
    if (data.laneID == lane) return data.laneLife;
  }
  return 1;
}

void LaneSwitchingController::SetHeroLocation(LaneId lane) {
  if (lane == -1) {
    const Player* player = PrototypeLogic::PlayerMatchData();
    // Without a record the hero's lane is unknown, and the marker stays where it is.
    if (!player) return;
    lane = player->CurrentHeroLane;
  }
  view->SetHeroLocation(lane);
}

void LaneSwitchingController::OnHeroLaneDataUpdated(const std::map<LaneId, LaneId>& heroLanes) {
  const Player* player = PrototypeLogic::PlayerMatchData();
  if (!player) return;
  // Each entry maps a hero's home lane to the lane it stands in now. If lanes 0 and 1 are the
  // player's team and the entries are 0 to 0, 1 to 0 and 3 to 0, lane 0 shows two allies and one
  // enemy, and lanes 1 and 3 show none.
  for (const auto& [ownerLane, unused] : heroLanes) {
    int allies = 0;
    int enemies = 0;
    for (const auto& [owner, lane] : heroLanes) {
      if (lane != ownerLane) continue;
      (LaneUtility::GetTeamForLane(owner) == player->TeamID() ? allies : enemies)++;
    }
    view->SetHeroLaneCount(ownerLane, allies, enemies);
  }
}

void LaneSwitchingController::OnMatchPhaseChanged(MatchPhase phase) {
  view->PhaseChanged();
  if (phase == MatchPhase::Combat) {
    // The breaches of the last wave must go before the routine starts, or it would skip those
    // lanes for the whole phase. Stopping it first keeps a single one running if combat is
    // announced twice.
    breachedLanes.clear();
    StopRoutines("poll");
    StartRoutine("poll", PollLaneStatus());
    view->SetButtonStatus(true);
    return;
  }
  view->SetButtonStatus(false);
  StopRoutines("poll");
  // Each lane's defence stands again for the build phase, and the life figures come only in combat: a lane
  // lost in the last wave would read empty until the next, like a hero with no life left.
  if (phase == MatchPhase::Build) {
    for (const PlayerLoadoutData& player : playerList) view->SetHealth(player.laneID, 1);
  }
}

// The last wave's banners would stand over the end dialog and could tell of a lane taken in a match lost.
void LaneSwitchingController::OnMatchEnded(bool) {
  // The routine stops before the markers are cleared. Left running, it would find the lanes
  // unlocked in the next frame and put the defended banners up again.
  StopRoutines("poll");
  view->PhaseChanged();
  view->SetButtonStatus(false);
}

// False while the player's record is missing, and for a negative lane, which is never looked up.
bool LaneSwitchingController::IsOwnTeam(LaneId lane) const {
  const Player* player = PrototypeLogic::PlayerMatchData();
  return player && lane >= 0 && player->TeamID() == LaneUtility::GetTeamForLane(lane);
}

namespace {

// This client shows a blow as it is struck, before the server has dealt it, and a creature so shown at no
// health may still walk on, the blow never dealt. It has fallen once the server shows its fall.
bool HasAnAttackerLeft(const Lane& lane) {
  return std::ranges::any_of(
      lane.GetUnitsOfFaction(UnitFaction::Attacker, false), [](const Handle<UnitInfo>& unit) {
        // A creature at 0 health with isDead still false counts as left. It stops counting once it
        // is at 0 and isDead is set, or when it is disabled.
        return unit && unit->IsEnabled() && (unit->Stats().CurrentHp() > 0 || !unit->isDead);
      });
}

}  // namespace

// Looks at every player's lane once a frame until the phase or the match ends. A lane is judged
// only when no attacker is left in it.
Task LaneSwitchingController::PollLaneStatus() {
  while (true) {
    for (const PlayerLoadoutData& player : playerList) {
      const Handle<Lane> lane = LaneUtility::Get(player.laneID);
      if (!lane || HasAnAttackerLeft(*lane)) continue;
      // The breach is remembered in the set, so the lane stays out even if it stops leaking later.
      if (lane->IsLeaking() || lane->Leaked()) breachedLanes.insert(player.laneID);
      // A lane already marked is skipped, so its banner goes up once and not in every frame.
      if (view->IsLaneLocked(player.laneID) || breachedLanes.contains(player.laneID)) continue;
      view->LaneWon(player.laneID, IsOwnTeam(player.laneID));
    }
    co_await NextFrame();
  }
}

void LaneSwitchingController::TugOfWarStateUpdate(int, int, LaneId laneThatWasLost, bool lastInstance) {
  // Recorded at once, so that the routine cannot call the lane defended when its last attacker
  // disappears. Only the report flagged as the last instance marks the lane lost; earlier ones
  // just withdraw the defended sign.
  breachedLanes.insert(laneThatWasLost);
  view->LaneBreached(laneThatWasLost, IsOwnTeam(laneThatWasLost));
  if (lastInstance) view->LaneLost(laneThatWasLost, IsOwnTeam(laneThatWasLost));
  const Player* player = PrototypeLogic::PlayerMatchData();
  // Without a record the list is empty. decltype gives it the type of the helper's result without
  // calling the helper.
  const auto teamLanes = player ? LaneUtility::GetTeamLanes(static_cast<int>(player->LaneID()))
                                : decltype(LaneUtility::GetTeamLanes(0)){};
  if (player && std::find(teamLanes.begin(), teamLanes.end(), laneThatWasLost) != teamLanes.end()) {
    statistics.DestroyedOwnBase();
  } else {
    statistics.DestroyedEnemyBase();
  }
}

void MatchUIViewLaneChangeKeyboardListener::Describe(Type<MatchUIViewLaneChangeKeyboardListener>&) {}

void MatchUIViewLaneChangeKeyboardListener::Start() {
  matchUIView = GetComponent<MatchUIView>();
}

void MatchUIViewLaneChangeKeyboardListener::Update() {
  // Digits typed into a text field must not move the camera.
  if (SystemInfo::Current().deviceType != DeviceType::Desktop || !matchUIView || Input::IsTyping()) return;
  if (Input::MouseDown()) return;
  constexpr Key kKeys[kLaneKeys] = {Key::Digit1, Key::Digit2, Key::Digit3,
                                    Key::Digit4, Key::Digit5, Key::Digit6};
  LaneId selected = kNoLane;
  // The lowest key wins when several go down in one frame: 2 and 5 together ask for lane 1.
  for (int lane = 0; lane < kLaneKeys && selected == kNoLane; ++lane) {
    if (Input::KeyDown(kKeys[lane])) selected = static_cast<LaneId>(lane);
  }
  if (selected == kNoLane) return;
  const Player* player = PrototypeLogic::PlayerMatchData();
  // If the own lane is 0, key 3 shows lane 2, key 3 again returns to lane 0, and a third press
  // shows lane 2 once more. The own lane's key is left out, as there is nowhere to return to.
  if (player && selected == lastLaneWeMovedTo && selected != player->LaneID()) {
    matchUIView->OnSwitchViewToLaneRequested(player->LaneID());
    selected = player->LaneID();
  }
  matchUIView->OnSwitchViewToLaneRequested(selected);
  // Holds the lane reached by key. A tap on the map does not change it.
  lastLaneWeMovedTo = selected;
}

}  // namespace vorrak
