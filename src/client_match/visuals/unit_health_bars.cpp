/*
 * Gives each barred unit in the watched lane a pooled health bar, keeps it over the unit's head,
 * and keeps heroes' plates from covering each other. The controller listens to units in all lanes,
 * so that it knows which creatures have fought, but holds bars for one lane only, in
 * unitHealthBars. LateUpdate first matches that list to the lane, then places every bar and sets
 * its alpha, and last moves the heroes' plates from those fresh places. A bar is hidden by its
 * alpha while its object stays active; it is deactivated only when it goes back to the pool.
 */
#include "client_match/visuals/unit_health_bars.h"

#include <algorithm>

#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/mod_marker_view.h"
#include "content/player/player_loadout_data.h"
#include "core/object_pool.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "match/lanes/lane.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/mods/unit_status_mod.h"
#include "units/unit_data.h"
#include "units/unit_info.h"

namespace vorrak {

// Projects the four corners of an upright rectangle, one radius to either side of the feet and of
// the head, and takes the box around them. The sideways direction is the camera's, so the width is
// right from whatever side the unit is seen. The feet are those of the hip shadow where there is
// one.
Rect ScreenBoxOf(const UnitInfo& unit, const Camera& camera) {
  const auto onScreen = [&](Vec3 point) { return Vec2(camera.WorldToScreenPoint(point)); };
  const Vec3 feet = unit.hipShadow ? unit.hipShadow->Position() : unit.Position();
  const Vec3 across = camera.Host().Right() * unit.GetUnitRadius();
  const Vec3 head = feet + kUp * unit.GetUnitHeight();
  Rect box{onScreen(feet - across), onScreen(feet - across)};
  for (const Vec3& corner : {feet + across, head - across, head + across})
    box = {glm::min(box.min, onScreen(corner)), glm::max(box.max, onScreen(corner))};
  return box;
}

namespace {

// Health at or below this counts as none.
constexpr float kNoHealth = 0.0001f;

bool IsBarred(const UnitInfo& unit) {
  return !unit.IsZuvodiv();
}

// Between two heroes' plates, in the canvas's units.
constexpr float kPlateGap = 6;

// How far a hero's plate goes to step off the smaller bars, in the plate's own heights.
constexpr float kSmallBarsStep = 1.5f;

Rect Around(const Rect& one, const Rect& other) {
  return {glm::min(one.min, other.min), glm::max(one.max, other.max)};
}

// Moves a rectangle up the screen; a negative distance moves it down.
Rect Raised(const Rect& rect, float by) {
  return {rect.min + Vec2(0, by), rect.max + Vec2(0, by)};
}

// Below this share of its health a unit counts as hurt.
constexpr float kUnhurt = 0.999f;

// Only these units have their bars held back until they fight, and only these are kept in the list
// of those that have fought.
bool IsOneOfAPack(const UnitInfo& unit) {
  return unit.faction == UnitFaction::Attacker && !unit.IsHero() && !unit.IsBoss();
}

// A pack of void creatures walking up at full health would be a wall of identical bars, so theirs come once
// they join the fight: once one is hurt, struck at or strikes, the bar stays for the rest of the fight, even
// if it is healed whole or hangs back out of the guardians' reach. Heroes, bosses and the defenders always
// have theirs, and so does every creature of an overrun lane, where nothing is left to fight them: there the
// bars are what shows how many walk to the bastion and how near each is to falling.
bool IsShowing(const UnitInfo& unit, bool isLaneOverrun, bool hasFought) {
  // Comes before the other rules, so a dead or disabled unit shows no bar even in an overrun lane.
  if (!unit.IsEnabled() || unit.Stats().CurrentHp() <= 0) return false;
  return !IsOneOfAPack(unit) || isLaneOverrun || hasFought || unit.Stats().GetHealthRatio() < kUnhurt;
}

bool IsWatchedLaneOverrun() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  const Handle<Lane> lane = logic ? LaneUtility::Get(logic->LanePlayerIsLookingAt()) : nullptr;
  // Without a model or a lane, the answer is that nothing is overrun.
  return lane && lane->IsLeaking();
}

}  // namespace

VORRAK_TYPE(HealthBarView);
VORRAK_TYPE(UnitHealthRadialSprite);
VORRAK_TYPE(UnitHealthBarsContoller);

// Turns a world position into an offset from the canvas's centre. On a canvas of 1000 by 600, a
// point at viewport (0.75, 0.5) lands at (250, 0). Without any camera the result is the centre.
// Points behind the camera are not sorted out here; PlaceBar does that before it calls.
Vec2 CanvasExtensions::WorldToCanvas(RectTransform& canvas, Vec3 worldPosition, const Camera* camera) {
  if (!camera) camera = Camera::Main().Get();
  if (!camera) return {};
  const Vec3 viewport = camera->WorldToViewportPoint(worldPosition);
  const Vec2 size = canvas.ActualSize();
  return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

// The bar.

void HealthBarView::Describe(Type<HealthBarView>& type) {
  using Self = HealthBarView;
  type.Field("healthSlider", &Self::healthSlider)
      .Field("initialPip", &Self::initialPip)
      .Field("tierIcon", &Self::tierIcon)
      .Field("heroName", &Self::heroName)
      .Field("heroLevel", &Self::heroLevel)
      .Field("alliedHealthColor", &Self::alliedHealthColor)
      .Field("enemyHealthColor", &Self::enemyHealthColor)
      .Field("alliedMark", &Self::alliedMark)
      .Field("enemyMark", &Self::enemyMark)
      .Field("tierIcons", &Self::tierIcons)
      .Field("pipPool", &Self::pipPool)
      .Field("modManager", &Self::modManager);
}

void HealthBarView::Awake() {
  rectTransform = RectTransform::Of(Host());
  canvasGroup = GetComponent<CanvasGroup>();
  // The other methods set the alpha through this group without a check, so one must exist.
  if (!canvasGroup) canvasGroup = Host().AddComponent<CanvasGroup>();
}

Slider& HealthBarView::HealthSlider() const {
  return *healthSlider;
}

// The fill's parent spans the whole bar whatever the health is, so pips are parented to it and
// measured against it.
RectTransform& HealthBarView::Track() const {
  return RectTransform::Of(*healthSlider->fill->Host().Parent());
}

void HealthBarView::SetHealthScalar(float scalar) {
  if (healthSlider->GetValue() != scalar) healthSlider->SetValue(scalar);
  const bool isShown = Host().IsActive();
  if (scalar <= kNoHealth && isShown) {
    canvasGroup->SetAlpha(0);
  } else if (scalar >= kNoHealth && !isShown) {
    canvasGroup->SetAlpha(1);
  }
}

void HealthBarView::SetTierLevel(int level) {
  heroLevel->Host().SetActive(false);
  tierIcon->Host().SetActive(true);
  // Tiers count from 1, so tier 1 takes tierIcons[0]. A tier outside the list leaves the present
  // sprite alone. The level text and the tier icon exclude each other, as SetHeroLevel does the
  // reverse.
  if (level >= 1 && level <= static_cast<int>(tierIcons.size())) tierIcon->SetSprite(tierIcons[level - 1]);
}

void HealthBarView::SetHeroName(const std::string& name) {
  heroName->Host().SetActive(true);
  heroName->SetText(ShownPlayerName(name));
}

void HealthBarView::SetHeroLevel(int level) {
  heroLevel->Host().SetActive(true);
  tierIcon->Host().SetActive(false);
  heroLevel->SetText(std::to_string(level));
}

// Puts a mark on the bar for each full interval of hit points. With 1000 hit points and an
// interval of 250, the step is 0.25: the built-in pip stands at 0.25 and pooled ones at 0.5 and
// 0.75. May be called again whenever the maximum changes.
void HealthBarView::SetUpPips(float unitMaxHP, int pipInterval) {
  ReleasePips();
  const auto interval = static_cast<float>(pipInterval);
  // An interval of zero or less must stop here, because a step that does not grow would never end
  // the loop below.
  if (unitMaxHP < interval || pipInterval <= 0) {
    initialPip->Host().SetActive(false);
    return;
  }
  initialPip->Host().SetActive(true);
  // The type is qualified because the class has a Rect method, which hides the name.
  const vorrak::Rect track = Track().LocalRect();
  const float xMin = track.min.x;
  const float width = track.max.x - track.min.x;
  const float y = (track.min.y + track.max.y) / 2;
  const float step = interval / unitMaxHP;
  initialPip->offset = {xMin + width * step, y};
  // Starts at the second step, since initialPip already marks the first, and stops short of 1, the
  // bar's own end.
  for (float at = 2 * step; at < 1; at += step) {
    GameObject& pip = pipPool->Available();
    // A pooled pip can come from another bar, so its parent, order, scale and position are all set
    // anew.
    pip.SetParent(Track().Host(), Keep::LocalPose);
    pip.SetSiblingIndex(Track().Host().ChildCount() - 1);
    pip.SetLocalScale(Vec3{1});
    pip.SetLocalPosition({0, 0, 0});
    RectTransform::Of(pip).offset = {xMin + width * at, y};
    pips.emplace_back(pip);
  }
}

// Undoes the arithmetic of SetUpPips: a pip 50 units into a track 200 wide gives 0.25. Pips that
// are hidden or have since moved to another parent are passed over.
std::vector<float> HealthBarView::PipFractions() {
  std::vector<float> fractions;
  const vorrak::Rect track = Track().LocalRect();
  const float width = track.max.x - track.min.x;
  auto add = [&](RectTransform& pip) { fractions.push_back((pip.offset.x - track.min.x) / width); };
  if (initialPip->Host().IsActiveSelf()) add(*initialPip);
  for (const Handle<GameObject>& pip : pips) {
    if (pip && pip->IsActiveSelf() && pip->Parent() == &Track().Host()) add(RectTransform::Of(*pip));
  }
  return fractions;
}

void HealthBarView::SetBarDimensions(Vec2 size) {
  rectTransform->size = size;
}

void HealthBarView::SetBarWidth(int width) {
  rectTransform->size.x = static_cast<float>(width);
}

void HealthBarView::SetBarHeight(int height) {
  rectTransform->size.y = static_cast<float>(height);
}

void HealthBarView::SetUnitAllegiance(UnitAllegiance allegiance) {
  // Whatever is not an ally gets the enemy's colour and mark.
  const bool isAlly = allegiance == UnitAllegiance::Ally;
  healthSlider->fill->GetComponent<Image>()->SetColor(isAlly ? alliedHealthColor : enemyHealthColor);
  if (alliedMark) alliedMark->SetActive(isAlly);
  if (enemyMark) enemyMark->SetActive(!isAlly);
}

void HealthBarView::SetCanvasPosition(Vec2 position) {
  rectTransform->offset = position;
}

void HealthBarView::AddMod(UnitMod& mod) {
  if (modManager) modManager->OnModAdded(mod);
}

void HealthBarView::RemoveMod(UnitMod& mod) {
  if (modManager) modManager->OnModRemoved(mod);
}

void HealthBarView::SetAlpha(float alpha) {
  // LateUpdate calls this for each bar in every frame, so an unchanged alpha is not set again.
  if (canvasGroup->alpha != alpha) canvasGroup->SetAlpha(alpha);
}

float HealthBarView::Alpha() const {
  return canvasGroup->alpha;
}

std::optional<vorrak::Rect> HealthBarView::NameOnScreen() const {
  // A bar for a unit that is no hero has its name hidden and so reports none.
  if (!heroName || !heroName->Host().IsActive()) return std::nullopt;
  return heroName->GetComponent<RectTransform>()->ScreenRect();
}

// The box around all that belongs to the bar on screen: the bar itself, and the name, the badge
// around the tier icon and the holder of the mark while each is active. Layout works with this
// box, as those parts can reach beyond the bar.
Rect HealthBarView::PlateOnScreen() const {
  vorrak::Rect plate = rectTransform->ScreenRect();
  const auto add = [&](const Handle<GameObject>& part) {
    if (part && part->IsActive()) plate = Around(plate, RectTransform::Of(*part).ScreenRect());
  };
  if (heroName) add(heroName->Host());
  if (tierIcon) add(tierIcon->Host().Parent());
  if (alliedMark) add(alliedMark->Parent());
  return plate;
}

void HealthBarView::ReleasePips() {
  for (const Handle<GameObject>& pip : pips) {
    // A pip that now sits under another parent is no longer this bar's to hide.
    if (pip && pip->Parent() == &Track().Host()) pip->SetActive(false);
  }
  pips.clear();
}

// Brings a bar back to a neutral state, so that the next unit to get it inherits no name, level,
// pips, markers or running fade.
void HealthBarView::Reset() {
  ReleasePips();
  healthSlider->SetValue(1);
  tierIcon->Host().SetActive(true);
  heroLevel->Host().SetActive(false);
  heroName->Host().SetActive(false);
  canvasGroup->SetAlpha(1);
  StopRoutines();
  if (modManager) modManager->ClearAllMarkers();
}

// The curve is read as progress from 0 to 1 and the alpha is what remains: with a straight curve
// over 0.5 seconds, the alpha is 0.5 after 0.25. A bar that is already invisible skips the wait
// but still calls onFinish.
void HealthBarView::FadeOut(float duration, Curve curve, std::function<void(HealthBarView&, bool)> onFinish) {
  StartRoutine([this, duration, curve = std::move(curve), onFinish = std::move(onFinish)]() -> Task {
    if (canvasGroup->alpha != 0) {
      for (float t = 0; t < duration; t += Time::Delta()) {
        canvasGroup->SetAlpha(1 - curve.Evaluate(t / duration));
        co_await NextFrame();
      }
    }
    // The loop stops before the curve's end is read, so the final alpha is set outright.
    canvasGroup->SetAlpha(0);
    if (onFinish) onFinish(*this, true);
  });
}

void HealthBarView::FadeIn(float duration, Curve curve) {
  if (canvasGroup->alpha == 1) {
    canvasGroup->SetAlpha(1);
    return;
  }
  StartRoutine([this, duration, curve = std::move(curve)]() -> Task {
    // Runs the time backwards through the same formula as FadeOut, so one curve serves both ways.
    for (float t = duration; t > 0; t -= Time::Delta()) {
      canvasGroup->SetAlpha(1 - curve.Evaluate(t / duration));
      co_await NextFrame();
    }
    canvasGroup->SetAlpha(1);
  });
}

// The controller.

void UnitHealthBarsContoller::Describe(Type<UnitHealthBarsContoller>& type) {
  using Self = UnitHealthBarsContoller;
  type.Field("canvas", &Self::canvas)
      .Field("minionHealthBarDimensions", &Self::minionHealthBarDimensions)
      .Field("heroHealthBarDimensions", &Self::heroHealthBarDimensions)
      .Field("bossHealthBarDimensions", &Self::bossHealthBarDimensions)
      .Field("minionHealthBarScale", &Self::minionHealthBarScale)
      .Field("bossTopClearance", &Self::bossTopClearance)
      .Field("heroTopClearance", &Self::heroTopClearance)
      .Field("keepPlatesOff", &Self::keepPlatesOff)
      .Field("pipInterval", &Self::pipInterval)
      .Field("healthBarPool", &Self::healthBarPool)
      .Method("OnPlayerViewedLaneChanged", &Self::OnPlayerViewedLaneChanged);
}

void UnitHealthBarsContoller::Start() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  // Without a model nothing is subscribed, and bars come only from direct calls such as
  // TrainingRoomHealthBarBind.
  if (!logic) return;
  logic->UnitCreated.Add(*this, &Self::OnUnitCreated);
  logic->MatchPhaseChanged.Add(*this, &Self::OnMatchPhaseChange);
  // The bars follow the lane once the camera shows it.
  logic->FinishedLaneTransition.Add(*this, [this](LaneId lane, bool) { OnPlayerViewedLaneChanged(lane); });
}

void UnitHealthBarsContoller::InitializeCollections() {
  unitHealthBars.clear();
}

void UnitHealthBarsContoller::TrainingRoomHealthBarBind(UnitInfo& unit) {
  InitializeCollections();
  ConnectUnitToHealthBarsController(unit);
  AssignHealthBarToUnit(unit);
}

void UnitHealthBarsContoller::ConnectUnitToHealthBarsController(UnitInfo& unit) {
  // Removing first makes this safe to repeat. A unit is connected when it is created, when combat
  // starts and when it gets a bar, and without this its handlers would run once for each of those.
  DisconnectUnitFromHealthBarsController(unit);
  unit.HealthChanged.Add(*this, &Self::OnUnitHealthChanged);
  unit.UnitDefeated.Add(*this, &Self::OnUnitDefeated);
  unit.AttackedByOtherUnit.Add(*this, &Self::OnUnitAttacked);
  unit.Mods().ModAdded.Add(*this, &Self::OnModAdded);
  unit.Mods().ModRemoved.Add(*this, &Self::OnModRemoved);
  if (const auto& hero = unit.Hero()) {
    hero->HeroNameReceived.Add(*this, &Self::OnHeroNameReceived);
    hero->HeroLevelChanged.Add(*this, &Self::OnHeroLevelChanged);
  }
}

void UnitHealthBarsContoller::DisconnectUnitFromHealthBarsController(UnitInfo& unit) {
  unit.HealthChanged.Remove(*this);
  unit.UnitDefeated.Remove(*this);
  unit.AttackedByOtherUnit.Remove(*this);
  unit.Mods().ModAdded.Remove(*this);
  unit.Mods().ModRemoved.Remove(*this);
  if (const auto& hero = unit.Hero()) {
    hero->HeroNameReceived.Remove(*this);
    hero->HeroLevelChanged.Remove(*this);
  }
}

void UnitHealthBarsContoller::ConnectUnitsInLaneToHealthBarsController(LaneId laneID) {
  const Handle<Lane> lane = LaneUtility::Get(laneID);
  if (!lane) return;
  for (const Handle<UnitInfo>& unit : lane->GetUnits()) {
    if (unit && IsBarred(*unit)) ConnectUnitToHealthBarsController(*unit);
  }
}

// Covers every lane, not just the watched one, so that MarkFought also hears of fights the player
// is not looking at. Their bars are then right when the view moves there.
void UnitHealthBarsContoller::ConnectAllUnitsToHealthBarsController() {
  for (int lane = 0; lane < LaneUtility::Count(); ++lane) {
    ConnectUnitsInLaneToHealthBarsController(static_cast<LaneId>(lane));
  }
}

void UnitHealthBarsContoller::CreateAllHealthBarsInCurrentLane(LaneId laneID, bool) {
  const Handle<Lane> lane = LaneUtility::Get(laneID);
  if (!lane) return;
  for (const Handle<UnitInfo>& unit : lane->GetUnits()) {
    // Skips units that already have a bar, so the call can be repeated without doubling any.
    if (unit && IsBarred(*unit) && !Find(*unit)) AssignHealthBarToUnit(*unit);
  }
}

// The pointer leads into unitHealthBars, so it must not be kept across a call that adds or pools a
// bar.
std::pair<Handle<UnitInfo>, Handle<HealthBarView>>* UnitHealthBarsContoller::Find(const UnitInfo& unit) {
  for (auto& entry : unitHealthBars) {
    if (entry.first.Get() == &unit) return &entry;
  }
  return nullptr;
}

Handle<HealthBarView> UnitHealthBarsContoller::BarOf(const UnitInfo& unit) const {
  for (const auto& entry : unitHealthBars) {
    if (entry.first.Get() == &unit) return entry.second;
  }
  return {};
}

std::vector<Rect> UnitHealthBarsContoller::ShownHeroNames() const {
  std::vector<Rect> names;
  for (const auto& [unit, bar] : unitHealthBars) {
    // Both tests are needed: LateUpdate hides a bar by its alpha and leaves its object active.
    if (!unit || !bar || bar->Alpha() <= 0 || !bar->Host().IsActive()) continue;
    if (const std::optional<Rect> name = bar->NameOnScreen()) names.push_back(*name);
  }
  return names;
}

// Adds to the list, without clearing it, the plates of heroes and bosses and also the heroes'
// bodies. A boss counts with its plate alone.
void UnitHealthBarsContoller::AddShownToKeepClear(std::vector<Rect>& shown) const {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  AddShownPlatesOfHeroesAndBosses(shown);
  for (const auto& [unit, bar] : unitHealthBars) {
    if (unit && bar && unit->IsHero() && bar->Alpha() > 0 && bar->Host().IsActive())
      shown.push_back(ScreenBoxOf(*unit, *camera));
  }
}

void UnitHealthBarsContoller::AddShownPlatesOfHeroesAndBosses(std::vector<Rect>& shown) const {
  for (const auto& [unit, bar] : unitHealthBars) {
    if (unit && bar && (unit->IsHero() || unit->IsBoss()) && bar->Alpha() > 0 && bar->Host().IsActive())
      shown.push_back(bar->PlateOnScreen());
  }
}

void UnitHealthBarsContoller::AddShownPlates(std::vector<Rect>& shown) const {
  for (const auto& [unit, bar] : unitHealthBars) {
    if (unit && bar && bar->Alpha() > 0 && bar->Host().IsActive()) shown.push_back(bar->PlateOnScreen());
  }
}

// Gives one rectangle for each unit, spanning its plate and its body together with the space
// between them.
void UnitHealthBarsContoller::AddShownUnits(std::vector<Rect>& shown, const Camera& camera) const {
  for (const auto& [unit, bar] : unitHealthBars) {
    if (unit && bar && bar->Alpha() > 0 && bar->Host().IsActive())
      shown.push_back(Around(bar->PlateOnScreen(), ScreenBoxOf(*unit, camera)));
  }
}

// Takes a bar from the pool and fills in all that it shows. A unit that already has a bar is
// connected again but gets no second one, and the returned handle is then empty, not the existing
// bar.
Handle<HealthBarView> UnitHealthBarsContoller::AssignHealthBarToUnit(UnitInfo& unit) {
  ConnectUnitToHealthBarsController(unit);
  if (Find(unit)) return {};
  HealthBarView& bar = *healthBarPool->Available().GetComponent<HealthBarView>();
  unitHealthBars.emplace_back(unit, bar);

  if (const auto& hero = unit.Hero()) {
    hero->RefreshHeroLevelStatChanges(false);
    bar.SetHeroName(hero->GetHeroOwnerName());
    bar.SetHeroLevel(hero->Level() + 1);
  } else {
    bar.SetTierLevel(unit.Data().tier);
  }
  // Walks a copy of the list, so a change to the unit's mods meanwhile cannot upset the loop. Only
  // mods that the unit cast on itself are passed on.
  for (const Handle<UnitStatusMod>& mod : std::vector(unit.Mods().All())) {
    if (mod && mod->Caster.Get() == &unit) bar.AddMod(mod->ModData());
  }
  // Boss is tested first, so a unit that is both boss and hero gets the boss's size.
  bar.SetBarDimensions(unit.IsBoss()   ? bossHealthBarDimensions
                       : unit.IsHero() ? heroHealthBarDimensions
                                       : minionHealthBarDimensions);
  // Later bars lie on top: heroes go over the rest, so that a crowd of void creatures never hides them.
  GameObject& host = bar.Host();
  host.SetLocalScale(Vec3{unit.IsBoss() || unit.IsHero() ? 1 : minionHealthBarScale});
  // The last sibling is drawn on top. Heroes go there; all others, bosses included, go to the
  // bottom.
  host.SetSiblingIndex(unit.IsHero() && host.Parent() ? host.Parent()->ChildCount() - 1 : 0);
  // Must follow the dimensions, because the pips are placed by the track's width at this moment.
  bar.SetUpPips(unit.Stats().RecalculateMaxHp(), pipInterval);
  bar.SetHealthScalar(unit.Stats().GetHealthRatio());
  const Player* player = PrototypeLogic::PlayerMatchData();
  // Without player data, allegiance is judged from lane 0.
  bar.SetUnitAllegiance(unit.GetUnitAllegianceToLane(player ? player->LaneID() : LaneId{0}));
  // Placed and given its alpha right away, so the bar does not appear for a moment where its
  // former unit stood.
  const bool isInFront = PlaceBar(unit, bar);
  bar.SetAlpha(isInFront && IsShowing(unit, IsWatchedLaneOverrun(), HasFought(unit)) ? 1 : 0);
  return bar;
}

// Callers that are walking or erasing unitHealthBars themselves pass false, because erasing an
// entry here would break their loop. They must then drop the entry on their own.
void UnitHealthBarsContoller::PoolHealthBar(HealthBarView& view, bool removeFromCollection) {
  if (removeFromCollection) {
    const auto entry =
        std::ranges::find_if(unitHealthBars, [&](const auto& e) { return e.second.Get() == &view; });
    if (entry != unitHealthBars.end()) unitHealthBars.erase(entry);
  }
  view.Reset();
  view.Host().SetActive(false);
}

void UnitHealthBarsContoller::DestroyAllHealthBars() {
  for (const auto& [unit, bar] : unitHealthBars) {
    if (bar) PoolHealthBar(*bar, false);
  }
  unitHealthBars.clear();
}

void UnitHealthBarsContoller::RebuildLaneBars(LaneId lane, bool) {
  DestroyAllHealthBars();
  // Outside combat the old bars are gone by now and no new ones are made.
  if (PrototypeLogic::Instance()->CurrentMatchPhase() != MatchPhase::Combat) return;
  ConnectAllUnitsToHealthBarsController();
  CreateAllHealthBarsInCurrentLane(lane, false);
}

// Matches the bars to the lane's units without touching those that stay, unlike RebuildLaneBars,
// which starts over. If units A, B become B, C, then A's bar is pooled, B's is kept and C gets a
// new one.
void UnitHealthBarsContoller::SyncLaneBars(LaneId laneID) {
  const Handle<Lane> lane = LaneUtility::Get(laneID);
  if (!lane) return;
  const Lane::Units units = lane->GetUnits();
  std::erase_if(unitHealthBars, [&](const auto& entry) {
    // An entry stays only while its unit and bar both exist and the unit is still in this lane.
    if (entry.first && entry.second && std::ranges::find(units, entry.first) != units.end()) return false;
    if (entry.second) PoolHealthBar(*entry.second, false);
    return true;
  });
  for (const Handle<UnitInfo>& unit : units) {
    if (unit && IsBarred(*unit) && !Find(*unit)) AssignHealthBarToUnit(*unit);
  }
}

void UnitHealthBarsContoller::OnUnitCreated(UnitInfo& unit, LaneId unitLane) {
  if (!IsBarred(unit)) return;
  // Done for each barred unit, whatever its lane and phase; the bar itself waits until the lane is
  // watched in combat.
  ConnectUnitToHealthBarsController(unit);
  PrototypeLogic& logic = *PrototypeLogic::Instance();
  if (unitLane == logic.LanePlayerIsLookingAt() && logic.CurrentMatchPhase() == MatchPhase::Combat) {
    AssignHealthBarToUnit(unit);
  }
}

void UnitHealthBarsContoller::OnPlayerViewedLaneChanged(LaneId newLane) {
  RebuildLaneBars(newLane, false);
}

void UnitHealthBarsContoller::OnMatchPhaseChange(MatchPhase phase) {
  if (phase == MatchPhase::Build) {
    DestroyAllHealthBars();
    // Whoever fought in the last combat is forgotten, so the next pack starts with its bars held
    // back again.
    fought.clear();
  } else if (phase == MatchPhase::Combat) {
    ConnectAllUnitsToHealthBarsController();
    CreateAllHealthBarsInCurrentLane(PrototypeLogic::Instance()->LanePlayerIsLookingAt(), false);
  }
}

bool UnitHealthBarsContoller::HasFought(const UnitInfo& unit) const {
  return std::ranges::any_of(fought, [&](const Handle<UnitInfo>& one) { return one.Get() == &unit; });
}

void UnitHealthBarsContoller::MarkFought(UnitInfo& unit) {
  // Other units show their bars anyway, so they need no entry.
  if (!IsOneOfAPack(unit) || HasFought(unit)) return;
  // Drops the dead and the vanished before adding, which keeps the list from growing all through a
  // long combat.
  std::erase_if(fought, [](const Handle<UnitInfo>& one) { return !one || !one->IsAlive(); });
  fought.emplace_back(unit);
}

void UnitHealthBarsContoller::OnUnitAttacked(UnitInfo& victim, UnitInfo& aggressor) {
  // A unit's damage over time names the unit itself.
  if (&victim == &aggressor) return;
  // Both sides count: a creature that has only struck, and is itself unhurt, shows its bar too.
  MarkFought(victim);
  MarkFought(aggressor);
}

void UnitHealthBarsContoller::OnUnitHealthChanged(UnitInfo& unit) {
  // Comes before the search for a bar, so that a creature hurt in an unwatched lane is remembered
  // as well. A ratio of 0.9995 still counts as unhurt.
  if (unit.Stats().GetHealthRatio() < kUnhurt) MarkFought(unit);
  if (const auto* entry = Find(unit); entry && entry->second) {
    entry->second->SetHealthScalar(unit.Stats().GetHealthRatio());
  }
}

void UnitHealthBarsContoller::OnUnitDefeated(UnitInfo& unit) {
  // Pooled at the moment of defeat, without waiting for the unit to leave the lane's list.
  if (const auto* entry = Find(unit); entry && entry->second) PoolHealthBar(*entry->second, true);
}

void UnitHealthBarsContoller::OnModAdded(UnitInfo& unit, UnitMod& mod) {
  if (const auto* entry = Find(unit); entry && entry->second) entry->second->AddMod(mod);
}

void UnitHealthBarsContoller::OnModRemoved(UnitInfo& unit, UnitMod& mod) {
  if (const auto* entry = Find(unit); entry && entry->second) entry->second->RemoveMod(mod);
}

void UnitHealthBarsContoller::OnHeroNameReceived(UnitInfo& unit, std::string name) {
  if (const auto* entry = Find(unit); entry && entry->second) entry->second->SetHeroName(name);
}

void UnitHealthBarsContoller::OnHeroLevelChanged(UnitInfo& unit, int level) {
  if (const auto* entry = Find(unit); entry && entry->second) {
    entry->second->SetHeroLevel(level);
    // A level brings more hit points, and so more pips.
    entry->second->SetUpPips(unit.Stats().RecalculateMaxHp(), pipInterval);
  }
}

// Puts the bar over the unit's head and tells whether it may be seen. False means that the point
// lies behind the camera. Where the shadow, canvas or camera is missing, the bar keeps its place
// and the answer is true.
bool UnitHealthBarsContoller::PlaceBar(UnitInfo& unit, HealthBarView& bar) {
  const Handle<Camera> camera = Camera::Main();
  if (!unit.hipShadow || !canvas || !camera) return true;
  const Vec3 feet = unit.hipShadow->Position();
  const Vec3 point = feet + Vec3{0, 1, 0} * (unit.GetUnitHeight() + unit.healthBarYOffset);
  // A point behind the camera would land mirrored on the screen, over whatever stands there.
  if (camera->WorldToViewportPoint(point).z <= 0) return false;
  Vec2 shown = CanvasExtensions::WorldToCanvas(*canvas, point, camera.Get());
  // Held under the top bar only while the boss stands in the view: one that has walked off its top edge
  // takes its bar out with it.
  const Vec3 feetSeen = camera->WorldToViewportPoint(feet);
  // Canvas positions count from the centre, so half the height is the top edge: at a height of 600
  // and a clearance of 80, a boss's bar goes no higher than 220. A viewport y of 1 is the top of
  // the view.
  if (unit.IsBoss() && feetSeen.z > 0 && feetSeen.y <= 1)
    shown.y = std::min(shown.y, canvas->ActualSize().y / 2 - bossTopClearance);
  bar.SetCanvasPosition(shown);
  return true;
}

// The order matters. Entries without a unit or bar are erased before the loop that dereferences
// both, and every bar returns to its own place before the heroes' plates are moved away from it.
void UnitHealthBarsContoller::LateUpdate() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (!logic) return;
  if (!MatchContext::Current().isTrainingRoom && logic->CurrentMatchPhase() != MatchPhase::Combat) return;

  const LaneId watched = logic->LanePlayerIsLookingAt();
  if (const Handle<GameObject> collection = LaneUtility::GetUnitCollection(watched)) {
    // One child of the collection is left out of the count, so six children call for five bars.
    if (BarCount() != collection->ChildCount() - 1) {
      // Units come and fall all through a combat; the bars of the others stay as they are.
      if (logic->CurrentMatchPhase() == MatchPhase::Combat) {
        SyncLaneBars(watched);
      } else {
        RebuildLaneBars(watched, false);
      }
    }
  }
  // The bar of a unit that is gone goes back to the pool.
  std::erase_if(unitHealthBars, [&](const auto& entry) {
    if (entry.first && entry.second) return false;
    if (entry.second) PoolHealthBar(*entry.second, false);
    return true;
  });
  // An overrun lane's units keep theirs too: how near a boss walking to the bastion is to falling is what
  // the player watches there. The lane banners stand at the side, off the causeway, and over the bars.
  const bool isOverrun = IsWatchedLaneOverrun();
  for (const auto& [unit, bar] : unitHealthBars) {
    // Also undoes the last frame's shift of a hero's plate, so shifts never add up.
    const bool isInFront = PlaceBar(*unit, *bar);
    // Set afresh in every frame, which brings back the small bars that KeepHeroPlatesApart blanked
    // in the one before.
    bar->SetAlpha(isInFront && IsShowing(*unit, isOverrun, HasFought(*unit)) ? 1 : 0);
  }
  KeepHeroPlatesApart();
}

// Places the plates one after another, each around those already settled. A plate first looks for
// a place free of the settled ones, then tries a short step off the smaller bars, and whatever
// small bars it still meets are blanked. Since earlier plates never move again, the order decides
// who stays nearest to its own place.
void UnitHealthBarsContoller::KeepHeroPlatesApart() {
  const Handle<Camera> camera = Camera::Main();
  if (!canvas || !camera) return;
  const Player* player = PrototypeLogic::PlayerMatchData();
  const LaneId own = player ? player->LaneID() : kNoLane;
  const float scale = Canvas::Scale();
  const Rect screen = canvas->ScreenRect();
  // Clearances are in canvas units and rectangles in screen units, hence the scale: with the
  // screen's top at 1080, a clearance of 100 and a scale of 1.5, plates end at 930.
  const float top = screen.max.y - heroTopClearance * scale;
  const float gap = kPlateGap * scale;
  const auto meets = [&](const Rect& plate, const Rect& other) {
    // Growing the plate by the gap makes plates that are merely too close count as meeting.
    const Rect grown{plate.min - Vec2(gap), plate.max + Vec2(gap)};
    return !grown.Intersection(other).IsEmpty();
  };
  const auto isClearOf = [&](const Rect& plate, const std::vector<Rect>& others) {
    return std::ranges::none_of(others, [&](const Rect& other) { return meets(plate, other); });
  };
  const auto isFree = [&](const Rect& plate) { return isClearOf(plate, placedPlates); };
  placedPlates.clear();
  // The smaller bars of the guardians and creatures, which a plate steps off where a short move up or down
  // does it, and which else give way to it.
  smallBars.clear();
  // Runs parallel to smallBars: the same index means the same bar, so both are cleared and filled
  // together.
  smallBarViews.clear();
  for (const auto& [unit, bar] : unitHealthBars) {
    // Bars that are hidden already take up no room and push no plate aside.
    if (unit->IsHero() || unit->IsBoss() || bar->Alpha() <= 0) continue;
    smallBars.push_back(bar->PlateOnScreen());
    smallBarViews.push_back(bar.Get());
  }
  // Those panels come first, as plates already placed that none may go under.
  for (const std::string& path : keepPlatesOff) {
    const Handle<GameObject> panel = FindObject(path);
    const Handle<CanvasGroup> seen = panel ? panel->GetComponentInParent<CanvasGroup>() : nullptr;
    // A panel whose canvas group is faded out entirely does not count, and a path that finds
    // nothing is skipped.
    if (panel && (!seen || seen->alpha > 0)) placedPlates.push_back(RectTransform::Of(*panel).ScreenRect());
  }
  // So do the bosses' bars, which are as wide as several plates and read as one.
  for (const auto& [unit, bar] : unitHealthBars) {
    // A boss that is also a hero is left to the loop below, or its plate would have to avoid
    // itself.
    if (unit->IsBoss() && !unit->IsHero() && bar->Alpha() > 0) placedPlates.push_back(bar->PlateOnScreen());
  }
  // Plates of heroes from the player's own lane are placed first, so the others make way for them.
  for (const bool isOwn : {true, false}) {
    for (const auto& [unit, bar] : unitHealthBars) {
      if (!unit->IsHero() || bar->Alpha() <= 0 || (unit->CreatorLaneID() == own) != isOwn) continue;
      const Rect wanted = bar->PlateOnScreen();
      // A hero out of sight keeps its plate out of sight with it.
      const Vec2 feet(
          camera->WorldToScreenPoint(unit->hipShadow ? unit->hipShadow->Position() : unit->Position()));
      const bool isInSight = screen.Contains(feet);
      // Only ever lowers: a plate that reaches 950 under a top of 930 gets -20, and one that
      // reaches 900 gets 0.
      const float below = isInSight ? std::min(0.0f, top - wanted.max.y) : 0;
      // Its own place under the top bar, or else the nearest just over or under a plate already placed.
      float lift = below;
      if (!isFree(Raised(wanted, below))) {
        std::optional<float> nearest;
        for (const Rect& other : placedPlates) {
          // The two shifts that put the plate just above or just below the other. With the other
          // at 100 to 140, a gap of 6 and the plate at 120 to 150, they are 26 up and 56 down.
          for (const float by : {other.max.y + gap - wanted.min.y, other.min.y - gap - wanted.max.y}) {
            const Rect moved = Raised(wanted, by);
            // A visible hero's plate must stay between the top limit and the screen's lower edge.
            if (isInSight && (moved.max.y > top || moved.min.y < screen.min.y)) continue;
            // Checked against all settled plates, because stepping off one may land on the next.
            // Of the free places, the one nearest to the preferred height wins.
            if (isFree(moved) && (!nearest || std::abs(by - below) < std::abs(*nearest - below)))
              nearest = by;
          }
        }
        // With no free place, the plate stays at its preferred height and overlaps.
        if (nearest) lift = *nearest;
      }
      const Rect lifted = Raised(wanted, lift);
      if (!isClearOf(lifted, smallBars)) {
        // Limits the extra step, measured from the place found so far: a plate 30 high may go 45
        // further up or down.
        const float reach = (wanted.max.y - wanted.min.y) * kSmallBarsStep;
        // Never down onto the hero's own head, which matters more than the bars beside it.
        const float floor = std::min(lifted.min.y, ScreenBoxOf(*unit, *camera).max.y);
        std::optional<float> nearest;
        // Settled plates offer places too, since the nearest spot clear of the small bars may lie
        // right beside one of them.
        for (const std::vector<Rect>* rects : {&smallBars, &placedPlates}) {
          for (const Rect& other : *rects) {
            for (const float by : {other.max.y + gap - wanted.min.y, other.min.y - gap - wanted.max.y}) {
              const Rect moved = Raised(wanted, by);
              if (std::abs(by - lift) > reach || moved.min.y < floor) continue;
              if (isInSight && (moved.max.y > top || moved.min.y < screen.min.y)) continue;
              // A step off the small bars must not bring the plate back onto a settled one, so
              // both lists are tested.
              if (isFree(moved) && isClearOf(moved, smallBars) &&
                  (!nearest || std::abs(by - lift) < std::abs(*nearest - lift)))
                nearest = by;
            }
          }
        }
        if (nearest) lift = *nearest;
      }
      // Every shift was reckoned from the wanted place, where the bar still stands, so this one
      // addition is the whole move.
      if (lift != 0) bar->Rect().SetScreenPosition(bar->Rect().ScreenPosition() + Vec2(0, lift));
      // Recorded where it ended up, even when it overlaps, so that later heroes avoid its actual
      // place.
      placedPlates.push_back(Raised(wanted, lift));
      // In a crowd, or with a long name, no short move clears them: the few bars that the plate still meets
      // are left out while it does, since a name and a bar drawn over others read as neither. They come back
      // as the hero or the unit walks on.
      for (std::size_t i = 0; i < smallBars.size(); ++i) {
        if (meets(placedPlates.back(), smallBars[i])) smallBarViews[i]->SetAlpha(0);
      }
    }
  }
}

}  // namespace vorrak
