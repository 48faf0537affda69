#include "presentation/camera/camera_fsm.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "content/player/player.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "match/lanes/anchor.h"
#include "match/lanes/lane.h"
#include "match/lanes/spawn_positions.h"
#include "presentation/camera/camera_controller.h"
#include "presentation/camera/camera_followers.h"
#include "presentation/match_model.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr CameraState kLaneSwitchDisabledStates = CameraState::BuildToCombat | CameraState::BuildToBossCombat;
constexpr CameraState kCombatStates =
    CameraState::HeroCombat | CameraState::CardPlacement | CameraState::LanePreview;
constexpr float kFadeInSeconds = 1;
constexpr float kCutSeconds = 0.4f;
constexpr float kLookAhead = 10;
// How long the overrun bastion holds the view before it goes back to the lane, whose fight is still on.
constexpr double kOverrunSeconds = 3;
// How far the lane preview moves along its lane after the wave, from its pose: up to the rift, and back to
// the bastion, which it then looks at from beyond the causeway's end.
constexpr float kPreviewAhead = 30;
constexpr float kPreviewBack = -60;
// How far up the lane from the creature that leads a strung-out wave the lane preview looks.
constexpr float kRoomBeforeTheFront = 2;
// How near a defender a void creature is part of its fight: about a ranged guardian's reach.
constexpr float kFightReach = 16;
// How near the creature that leads the wave the others are part of its front.
constexpr float kFrontReach = 8;
// Over a unit's bar, the room that the bar and a hero's name take.
constexpr float kBarRoom = 1.5f;
// How near its bastion the wave that broke through a lane comes before the view shows the bastion: a few
// steps before the bastion's close-up frames the creatures that strike it.
constexpr float kNearTheBastion = 14;

LaneId WatchedLane() {
  return IMatchModel::Current() ? IMatchModel::Current()->LanePlayerIsLookingAt() : 0;
}

bool IsLost(const Lane& lane) {
  return lane.IsLeaking() || lane.Leaked();
}

Handle<HeroicUnitController> PlayerHero() {
  return IMatchModel::Current() ? IMatchModel::Current()->PlayerHero() : nullptr;
}

bool IsHeroDown() {
  const Handle<HeroicUnitController> hero = PlayerHero();
  return hero && !(hero->Unit().IsEnabled() && hero->Unit().Stats().CurrentHp() > 0);
}

// The lane of the hero that the view follows. The player's record names it too, but comes from the server on
// its own, before the hero's jump or after it; only a hero not placed yet is taken at the record's word.
LaneId HeroLane() {
  if (const Handle<HeroicUnitController> hero = PlayerHero()) return hero->Unit().currentLane;
  return OwnMatchPlayer() ? OwnMatchPlayer()->CurrentHeroLane : 0;
}

// A hero that is not placed yet counts as standing.
bool IsHeroStandingIn(const Lane& lane) {
  return !IsHeroDown() && HeroLane() == lane.Id;
}

Vec3 FeetOf(const UnitInfo& unit) {
  return unit.hipShadow ? unit.hipShadow->Position() : unit.Position();
}

// The share of the screen's height, from its bottom, that the cards, the stick and the buttons take: the
// lane's view shows the defenders of its fight above it, as the hero's view does.
constexpr float kClearOfTheCards = 0.3f;
// How far before a defender's reach the wave is when the lane's view makes room for that defender: it glides
// there before the fight begins.
constexpr float kComingToTheFight = 4;

// The lane's pose moved along the lane so that the middle of its wave stands where the pose looks, or a
// little up the lane from the creature that leads it where the wave is strung out: the fight shows under the
// top bar when it is up at the rift, and the creatures that broke through stay in sight above the cards on
// their way to the bastion behind the pose and as they strike it. The defenders in the fight, a hero among
// them, stand above the cards. Without a wave, the pose itself.
Vec3 PreviewPosition(const Lane& lane, const Camera& camera) {
  const GameObject& pose = *lane.Anchor->AnchorTransorm;
  const Lane::Units wave = lane.GetUnitsOfFaction(UnitFaction::Attacker, true);
  if (wave.empty() || pose.Forward().y >= 0) return pose.Position();
  const Vec3 along = Normalized(Vec3(pose.Forward().x, 0, pose.Forward().z));
  const float height = pose.Position().y - lane.Anchor->GetHomePosition().y;
  const Vec3 looksAt = pose.Position() + pose.Forward() * (height / -pose.Forward().y);
  const auto alongOf = [&](Vec3 point) { return glm::dot(point - looksAt, along); };
  float front = std::numeric_limits<float>::infinity();
  for (const Handle<UnitInfo>& unit : wave) front = std::min(front, alongOf(unit->Position()));
  float shift = std::min(alongOf(Lane::GetAverageUnitPosition(wave)), front + kRoomBeforeTheFront);
  // The view looks no further up the lane than lets the nearest defender in the fight show above the cards.
  const float tilt = std::asin(-pose.Forward().y);
  const float lowest = tilt + std::atan((1 - 2 * kClearOfTheCards) * HalfTangentOf(camera));
  if (lowest < glm::half_pi<float>()) {
    const float behind = height / std::tan(tilt) - height / std::tan(lowest);
    for (const Handle<UnitInfo>& defender : lane.GetUnitsOfFaction(UnitFaction::Defender, true)) {
      if (defender->IsZuvodiv()) continue;
      const Vec3 feet = FeetOf(*defender);
      if (std::ranges::any_of(wave, [&](const Handle<UnitInfo>& unit) {
            return glm::distance(FeetOf(*unit), feet) < kFightReach + kComingToTheFight;
          }))
        shift = std::min(shift, alongOf(feet) + behind);
    }
  }
  float back = kPreviewBack;
  if (lane.BastionPoint) {
    // As the wave comes to strike the bastion, the view looks at the bastion itself: the creatures before it
    // stand further up the view, and the bastion, at its middle, above the cards on every screen.
    const float bastion = alongOf(lane.BastionPoint->Position());
    back = std::min(back, bastion);
    if (front < bastion + kNearTheBastion) shift = std::min(shift, bastion);
  }
  return pose.Position() + along * std::clamp(shift, back, kPreviewAhead);
}

// Whether a creature or a hero of the other side comes near the lane's bastion, to strike it.
bool IsStruckSoon(const Lane& lane) {
  // A lane whose bastion has no point to measure from counts every creature on it as about to strike.
  return std::ranges::any_of(lane.GetUnitsOfFaction(UnitFaction::Attacker, true), [&](const auto& unit) {
    if (!lane.BastionPoint) return true;
    const Vec3 bastion = lane.BastionPoint->Position();
    const Vec3 at = FeetOf(*unit);
    return glm::distance(Vec2(at.x, at.z), Vec2(bastion.x, bastion.z)) < kNearTheBastion;
  });
}

// How far before its bastion the close-up of an overrun bastion shows a creature's feet above the cards, and
// how far back along the lane it stands off, at most, to show one that comes on behind those about to strike.
constexpr float kFramedBeforeTheBastion = 10;
constexpr float kCloseUpBack = 14;

// The close-up's pose, stood back along the lane towards the grid as far as the farthest creature coming on
// to strike the bastion needs, up to its most: one that follows those about to strike, as a slow boss follows
// its wave, crosses the bastion's court above the cards, not behind them.
Vec3 CloseUpPosition(const Lane& lane) {
  const Vec3 pose = lane.Anchor->LaneLostBone->Position();
  if (!lane.BastionPoint) return pose;
  const Vec3 bastion = lane.BastionPoint->Position();
  const Vec3 home = lane.Anchor->GetHomePosition();
  const Vec3 back = Normalized(Vec3(home.x - bastion.x, 0, home.z - bastion.z));
  float farthest = 0;
  for (const Handle<UnitInfo>& unit : lane.GetUnitsOfFaction(UnitFaction::Attacker, true)) {
    const Vec3 at = FeetOf(*unit);
    const float away = glm::distance(Vec2(at.x, at.z), Vec2(bastion.x, bastion.z));
    if (away < kFramedBeforeTheBastion + kCloseUpBack) farthest = std::max(farthest, away);
  }
  return pose + back * std::clamp(farthest - kFramedBeforeTheBastion, 0.0f, kCloseUpBack);
}

// What of a unit must show: from its feet up to its bar, and the hero's name over that.
void AddUnitTo(std::vector<Vec3>& points, const UnitInfo& unit) {
  const Vec3 feet = FeetOf(unit);
  points.push_back(feet);
  points.push_back(feet + kUp * (unit.GetUnitHeight() + unit.healthBarYOffset + kBarRoom));
}

// What the hero's view keeps in sight on the hero's lane, and the card's view too, so that a card is aimed
// where the fight is: the defenders there, but for the bastion, with the guardians at the back of the grid,
// and the void creatures within a guardian's reach of them, which are the fight.
std::vector<Vec3> FightAround(const HeroicUnitController& hero) {
  std::vector<Vec3> points;
  const Handle<Lane> lane = LaneUtility::Get(hero.Unit().currentLane);
  if (!lane) return points;
  Lane::Units defenders = lane->GetUnitsOfFaction(UnitFaction::Defender, true);
  std::erase_if(defenders, [&](const Handle<UnitInfo>& unit) { return unit->IsZuvodiv(); });
  for (const Handle<UnitInfo>& unit : defenders) AddUnitTo(points, *unit);
  for (const Handle<UnitInfo>& unit : lane->GetUnitsOfFaction(UnitFaction::Attacker, true)) {
    const Vec3 at = FeetOf(*unit);
    if (std::ranges::any_of(defenders, [&](const Handle<UnitInfo>& defender) {
          return glm::distance(at, FeetOf(*defender)) < kFightReach;
        }))
      AddUnitTo(points, *unit);
  }
  return points;
}

// The void creatures that lead the wave at the hero: the nearest, and those around it. A card is aimed at
// them before the wave meets the defenders, while they are no fight yet.
void AddTheWavesFront(std::vector<Vec3>& points, const HeroicUnitController& hero) {
  const Handle<Lane> lane = LaneUtility::Get(hero.Unit().currentLane);
  if (!lane) return;
  Lane::Units wave = lane->GetUnitsOfFaction(UnitFaction::Attacker, true);
  std::erase_if(wave, [&](const Handle<UnitInfo>& unit) { return unit->IsHero(); });
  if (wave.empty()) return;
  const Vec3 from = FeetOf(hero.Unit());
  const Vec3 front = FeetOf(**std::ranges::min_element(
      wave, {}, [&](const Handle<UnitInfo>& unit) { return glm::distance(FeetOf(*unit), from); }));
  for (const Handle<UnitInfo>& unit : wave) {
    if (glm::distance(FeetOf(*unit), front) < kFrontReach) AddUnitTo(points, *unit);
  }
}

Vec3 PointAhead(const GameObject& pose) {
  return pose.Position() + pose.Forward() * kLookAhead;
}

}  // namespace

VORRAK_TYPE(CameraFSM);

void CameraFSM::Describe(Type<CameraFSM>& type) {
  type.Base<StateMachine>()
      .Field("controller", &CameraFSM::controller)
      .Field("waveClearedTransitionPrefab", &CameraFSM::waveClearedTransitionPrefab)
      .Field("waveLostTransitionPrefab", &CameraFSM::waveLostTransitionPrefab)
      .Field("waveTeamLostTransitionPrefab", &CameraFSM::waveTeamLostTransitionPrefab)
      .Field("heroFollowParams", &CameraFSM::heroFollowParams)
      .Field("heroReverseParams", &CameraFSM::heroReverseParams)
      .Field("cardFollowParams", &CameraFSM::cardFollowParams)
      .Field("cardReverseParams", &CameraFSM::cardReverseParams)
      .Field("TimeToDisableLaneSwitch", &CameraFSM::timeToDisableLaneSwitch)
      .Method("OnTriggerUI", &CameraFSM::OnTriggerUI);
}

template <class T>
T& CameraFSM::NodeOf(CameraState state) {
  return dynamic_cast<T&>(*GetNode(state));
}

void CameraFSM::Init() {
  for (const Handle<CamNode>& node : animator->Behaviours<CamNode>()) node->Init(*controller);
  if (const Handle<IMatchModel> model = IMatchModel::Current()) {
    model->MatchStarted.Add(*this, &CameraFSM::OnMatchStarted);
    model->MatchPhaseChanged.Add(*this, &CameraFSM::OnMatchPhaseChanged);
    model->MatchEnded.Add(*this, &CameraFSM::StopListening);
  }
  isFirstBuildPhase = true;
  if (const Player* player = OwnMatchPlayer()) {
    const bool isReversed = LaneUtility::GetTeamForLane(player->LaneID()) == TEAM_ID::TeamB;
    NodeOf<Follow>(CameraState::HeroCombat).SetParams(isReversed ? heroReverseParams : heroFollowParams);
    NodeOf<Follow>(CameraState::CardPlacement).SetParams(isReversed ? cardReverseParams : cardFollowParams);
  }
}

void CameraFSM::Show(CameraState state) {
  requested = state;
  requestedFrame = Time::Frame();
  TransitionTo(state);
}

CameraState CameraFSM::ShownState() const {
  // The graph enters a state at its next update, so two calls in one frame both see the state being left.
  const bool isPending = requested && *requested != CurrentNodeId() && Time::Frame() <= requestedFrame + 1;
  return isPending ? *requested : CurrentNodeId();
}

void CameraFSM::SetTarget(IWeightedTarget& target) {
  for (const Handle<Follow>& follow : animator->Behaviours<Follow>()) follow->SetTarget(target);
}

void CameraFSM::OnMatchStarted() {
  Show(CameraState::MatchIntro);
  controller->FadeBlocker(kFadeInSeconds, {0, 0, 0, 1}, {0, 0, 0, 0});
  controller->EnableAnimator(true);
}

void CameraFSM::OnMatchPhaseChanged(MatchPhase phase) {
  if (phase == MatchPhase::Build) {
    if (!std::exchange(isFirstBuildPhase, false)) {
      StopListening();
      ShowBuildPhase();
    }
    isShowingCard = false;
  } else if (phase == MatchPhase::Combat) {
    combatPhaseStartTime = Time::Now();
    overrunShown.clear();
    ListenTo(OwnMatchPlayer() ? OwnMatchPlayer()->LaneID() : 0);
    Show(CameraState::BuildToCombat);
  }
}

void CameraFSM::ShowBuildPhase() {
  const Handle<IMatchModel> model = IMatchModel::Current();
  const bool wasLost = model && model->WasLaneLostInLastWave();
  // A wave that cost the team resistance at an ally's bastion was not cleared, though the own lane held.
  const bool wasTeamLost = model && model->WasTeamLaneLostInLastWave() && waveTeamLostTransitionPrefab;
  Instantiate(wasLost       ? waveLostTransitionPrefab
              : wasTeamLost ? waveTeamLostTransitionPrefab
                            : waveClearedTransitionPrefab,
              {.parent = controller->Host(), .position = Vec3(), .rotation = Quat()})
      .GetComponent<SnapTransitionPrefabToMainCamera>()
      ->Snap();
  // The build phase is short, so its view comes at once, behind the shutters that open on it. Whatever the
  // wave left on screen, a fallen bastion or a lane without the hero, is not held any longer.
  NodeOf<MoveToPosition>(CameraState::CombatToBuild).SnapTo({}, {});
  Show(CameraState::CombatToBuild);
}

void CameraFSM::ListenTo(LaneId id) {
  listener = std::make_unique<Object>();
  const Handle<Lane> lane = LaneUtility::Get(id);
  if (!lane) return;
  const auto watch = [this](UnitInfo& unit) { unit.UnitDefeated.Add(*listener, [this] { CheckForLeak(); }); };
  lane->UnitCollection.Added.Add(*listener, [this, watch](UnitInfo& unit) {
    watch(unit);
    CheckForLeak();
  });
  lane->UnitCollection.Removed.Add(*listener, [this](UnitInfo& unit) {
    unit.UnitDefeated.Remove(*listener);
    CheckForLeak();
  });
  for (const Handle<UnitInfo>& unit : lane->GetUnits()) {
    if (unit) watch(*unit);
  }
}

void CameraFSM::CheckForLeak() {
  const Handle<IMatchModel> model = IMatchModel::Current();
  const Handle<Lane> lane = LaneUtility::Get(WatchedLane());
  if (!lane || !lane->Anchor || !model || model->CurrentMatchPhase() != MatchPhase::Combat) return;
  if (ShowTheOverrunBastion(*lane)) return;
  if (!HasFlag(kCombatStates, ShownState())) return;
  if (IsHeroStandingIn(*lane)) return ShowHeroCombat();
  // The lane's view may look the other way from the hero's, on the rival's lane where the hero fell: a turn
  // to it would sweep across the sky beyond the causeway's edge, so the view cuts to it behind a short fade.
  const Vec3 looks = controller->CameraRotation() * kForward;
  const Vec3 laneLooks = lane->Anchor->AnchorTransorm->Forward();
  const bool isTurnedAway = looks.x * laneLooks.x + looks.z * laneLooks.z < 0;
  if (isTurnedAway) controller->FadeBlocker(kCutSeconds, {0, 0, 0, 1}, {0, 0, 0, 0});
  ShowLanePreview(*lane, isTurnedAway);
}

bool CameraFSM::IsOverrunToShow(const Lane& lane) const {
  return IsLost(lane) && !HasShownOverrun(lane.Id) && IsStruckSoon(lane);
}

bool CameraFSM::ShowTheOverrunBastion(const Lane& lane) {
  if (!IsOverrunToShow(lane)) return false;
  if (ShownState() == CameraState::LaneLost) return true;
  // The bastion lies behind the view: a turn towards it would sweep across the sky beyond the causeway's
  // edge, so the view cuts to it behind a short fade instead.
  controller->FadeBlocker(kCutSeconds, {0, 0, 0, 1}, {0, 0, 0, 0});
  ShowLaneLost(lane.Id, true);
  return true;
}

bool CameraFSM::TakesLaneSwitches() const {
  return !HasFlag(kLaneSwitchDisabledStates, ShownState()) &&
         Time::Now() > combatPhaseStartTime + timeToDisableLaneSwitch;
}

void CameraFSM::OnLaneSwitchRequested(LaneId id) {
  const Handle<Lane> lane = LaneUtility::Get(id);
  // From the overrun bastion, the watched lane's own button brings its lane back into view.
  const bool isWatched = id == WatchedLane() && ShownState() != CameraState::LaneLost;
  if (!lane || !TakesLaneSwitches() || isWatched) return;
  SwitchToLane(*lane);
  isShowingCard = false;
}

void CameraFSM::SwitchToLane(const Lane& lane) {
  ListenTo(lane.Id);
  if (IMatchModel::Current()) IMatchModel::Current()->LaneSwitchTransitionFinish(lane.Id);
  if (IsOverrunToShow(lane)) {
    ShowLaneLost(lane.Id, true);
  } else if (IsHeroStandingIn(lane)) {
    SnapToTheHero(CameraState::HeroCombat);
    ShowHeroCombat();
  } else {
    ShowLanePreview(lane, true);
  }
}

void CameraFSM::HeroTeleported() {
  if (!OwnMatchPlayer() || IMatchModel::Current()->CurrentMatchPhase() != MatchPhase::Combat) return;
  // The hero stands on another causeway, or at the far end of this one: a glide there would fly through the
  // rocks and the sky between, so the view cuts to the hero behind a short fade.
  controller->FadeBlocker(kCutSeconds, {0, 0, 0, 1}, {0, 0, 0, 0});
  SnapToTheHero(isShowingCard ? CameraState::CardPlacement : CameraState::HeroCombat);
  ShowHeroCombat();
}

void CameraFSM::ShowHeroCombat() {
  Show(isShowingCard ? CameraState::CardPlacement : CameraState::HeroCombat);
}

void CameraFSM::ShowCardState() {
  isShowingCard = true;
  // A fallen hero's card is aimed on the lane view, which shows its wave, not at where the hero fell.
  if (IsHeroDown() && ShownState() == CameraState::LanePreview) return;
  ShowHeroCombat();
}

void CameraFSM::HideCardState() {
  isShowingCard = false;
  if (ShownState() == CameraState::CardPlacement) ShowHeroCombat();
}

void CameraFSM::LeaveCardView() {
  if (std::exchange(isShowingCard, false)) CardViewLeft.Raise();
}

void CameraFSM::ShowLaneLost(LaneId lane, bool snap) {
  LeaveCardView();
  if (!HasShownOverrun(lane)) overrunShown.push_back(lane);
  overrunSince = Time::Now();
  const Lane& shown = *LaneUtility::Get(lane);
  ShowPose(CameraState::LaneLost, CloseUpPosition(shown), shown.Anchor->LaneLostBone->Rotation(), snap);
}

void CameraFSM::ShowLanePreview(const Lane& lane, bool snap) {
  // On the hero's own lane, with the hero down, a card is still aimed at the lane.
  if (HeroLane() != lane.Id) LeaveCardView();
  // A unit that comes or goes there leaves a card aimed on the lane's view where the player saw the ground.
  if (isShowingCard && ShownState() == CameraState::LanePreview && WatchedLane() == lane.Id) return;
  ShowPose(CameraState::LanePreview, PreviewPosition(lane, controller->GetCamera()),
           lane.Anchor->AnchorTransorm->Rotation(), snap);
}

void CameraFSM::ShowPose(CameraState state, Vec3 position, Quat rotation, bool snap) {
  MoveToPosition& node = NodeOf<MoveToPosition>(state);
  node.SetPos(position);
  node.SetRot(rotation);
  if (snap) node.SnapTo(position, rotation);
  Show(state);
}

bool CameraFSM::HasShownOverrun(LaneId lane) const {
  return std::ranges::find(overrunShown, lane) != overrunShown.end();
}

void CameraFSM::Update() {
  KeepTheViewOverTheHerosLane();
  KeepTheHerosFightInView();
  const Handle<IMatchModel> model = IMatchModel::Current();
  const Handle<Lane> lane = LaneUtility::Get(WatchedLane());
  if (!lane || !lane->Anchor || !model || model->CurrentMatchPhase() != MatchPhase::Combat) return;
  // The wave that broke through walks on, and no unit's coming or going says when it nears the bastion, nor
  // when the view on the hero that fell as the fight began should give way to the lane's.
  if (ShowTheOverrunBastion(*lane)) return;
  const CameraState state = ShownState();
  const bool isOnTheHero = state == CameraState::HeroCombat || state == CameraState::CardPlacement;
  if (IsLost(*lane) && isOnTheHero && !IsHeroStandingIn(*lane)) CheckForLeak();
  // The lane view follows its wave, except while a card is aimed on it: the player aims at what the view
  // showed as the card was raised, and the ground under the hand must not slide away.
  if (ShownState() == CameraState::LanePreview && !isShowingCard) {
    NodeOf<MoveToPosition>(CameraState::LanePreview).SetPos(PreviewPosition(*lane, controller->GetCamera()));
  }
  if (ShownState() == CameraState::LaneLost) {
    NodeOf<MoveToPosition>(CameraState::LaneLost).SetPos(CloseUpPosition(*lane));
  }
  // While creatures strike the bastion, it holds the view: from the lane behind them, they stand in front of
  // the bastion and hide nothing of it, as the view from its other side would have them hidden behind it.
  if (ShownState() != CameraState::LaneLost || Time::Now() < overrunSince + kOverrunSeconds ||
      IsStruckSoon(*lane))
    return;
  overrunSince = std::numeric_limits<double>::infinity();
  // The creatures still on their way are shown at the bastion in their turn, as they come to strike it.
  std::erase(overrunShown, lane->Id);
  // Back from the bastion behind the view, with the same short fade as the way there.
  controller->FadeBlocker(kCutSeconds, {0, 0, 0, 1}, {0, 0, 0, 0});
  if (IsHeroStandingIn(*lane)) {
    SnapToTheHero(CameraState::HeroCombat);
    return ShowHeroCombat();
  }
  ShowLanePreview(*lane, true);
}

void CameraFSM::KeepTheHerosFightInView() {
  const CameraState state = ShownState();
  if (state != CameraState::HeroCombat && state != CameraState::CardPlacement) return;
  const Handle<HeroicUnitController> hero = PlayerHero();
  if (!hero) return;
  std::vector<Vec3> points = FightAround(*hero);
  if (state == CameraState::CardPlacement) AddTheWavesFront(points, *hero);
  NodeOf<Follow>(state).KeepInView(points);
}

void CameraFSM::KeepTheViewOverTheHerosLane() {
  const Handle<Lane> lane = LaneUtility::Get(HeroLane());
  const Handle<SpawnPositions> rift =
      lane && lane->LaneObj ? lane->LaneObj->GetComponent<SpawnPositions>() : nullptr;
  for (const Handle<Follow>& follow : animator->Behaviours<Follow>()) {
    if (rift && rift->vorrak && lane->BastionPoint) {
      follow->KeepBetween(lane->BastionPoint->Position(), rift->vorrak->Position());
    } else {
      follow->KeepAnywhere();
    }
  }
}

void CameraFSM::SnapToTheHero(CameraState state) {
  KeepTheViewOverTheHerosLane();
  NodeOf<Follow>(state).Snap();
}

void CameraFSM::OnTriggerUI() {
  IntroAnimationFinished.Raise();
  IntroAnimationFinished.Clear();
}

void CameraFSM::CutIntroShort() {
  if (ShownState() != CameraState::MatchIntro) return;
  controller->FadeBlocker(kCutSeconds, {0, 0, 0, 1}, {0, 0, 0, 0});
  // The flight lifts the cover early on; cut shorter than that, it would stay.
  if (const Handle<GameObject> cover = controller->Host().FindChild("Cover")) cover->SetActive(false);
  Show(CameraState::LaneLostToBuild);
  OnTriggerUI();
}

Vec3 CameraFSM::GetLanePreviewOffset(const Lane& lane) {
  return PointAhead(*lane.Anchor->AnchorTransorm);
}

Vec3 CameraFSM::GetLaneLostOffset(const Lane& lane) {
  return PointAhead(*lane.Anchor->LaneLostBone);
}

}  // namespace vorrak
