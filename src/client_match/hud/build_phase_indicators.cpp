#include "client_match/hud/build_phase_indicators.h"

#include <algorithm>
#include <array>

#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/unit_health_bars.h"
#include "content/heroes/hero_stats.h"
#include "content/stores/data_stores.h"
#include "content/stores/unit_data_store.h"
#include "engine/draw/camera.h"
#include "engine/draw/model.h"
#include "engine/draw/particle_system.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "match/lanes/lane.h"
#include "services/service.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/movement/ground_point_finder.h"
#include "units/unit_data.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kBadgeBehindUnit = 1.55f;
// Between a guardian's head and a badge over it, in world units.
constexpr float kBadgeOverHead = 0.4f;
// Between a guardian's feet and its upgrade price, in pixels.
constexpr float kPriceGap = 2;
// Where on a guardian's height a price stands that finds no room at its feet.
constexpr float kUpperBody = 0.6f;
// Farther than this from its cell, a guardian is still on its way home from the wave.
constexpr float kAwayFromItsCell = 0.1f;
constexpr float kMinRefreshSeconds = 0.5f;
constexpr float kMaxRefreshSeconds = 1.1f;
constexpr float kParticleInterval = 0.1f;
constexpr int kHeroTier = 4;
// The highest 0-based hero level whose next level a badge offers.
constexpr int kLastOfferedHeroLevel = 10;

std::shared_ptr<UnitData> UnitRecord(const std::string& assetID) {
  const Handle<DataStores>& stores = Service::DataStores();
  return stores ? stores->Units().GetUnitDataByAssetID(assetID) : nullptr;
}

// The unit's models as the screen shows them, swords, helmets and all, which its nominal body may leave out.
void AddModelsOnScreen(const UnitInfo& unit, const Camera& camera, std::vector<Rect>& shapes) {
  for (const Handle<Model>& model : unit.Host().GetComponentsInChildren<Model>()) {
    const Bounds box = model->WorldBounds();
    Rect shape{Vec2(camera.WorldToScreenPoint(box.Min())), Vec2(camera.WorldToScreenPoint(box.Min()))};
    for (int corner = 1; corner < 8; ++corner) {
      const Vec2 point(camera.WorldToScreenPoint(
          box.Min() + box.size * Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1)));
      shape = {glm::min(shape.min, point), glm::max(shape.max, point)};
    }
    shapes.push_back(shape);
  }
}

void CentreOn(RectTransform& shape, Vec2 point) {
  shape.SetScreenPosition(shape.ScreenPosition() + point - shape.ScreenRect().Center());
}

int PlayerGold() {
  const Player* player = PrototypeLogic::PlayerMatchData();
  return player ? player->CurrentGoldAcquired() : 0;
}

}  // namespace

VORRAK_TYPE(BuildPhaseIndicator);
VORRAK_TYPE(BuildPhaseIndicatorManager);

void BuildPhaseIndicator::Describe(Type<BuildPhaseIndicator>& type) {
  using Self = BuildPhaseIndicator;
  type.Field("upgradeElementsTransform", &Self::upgradeElementsTransform)
      .Field("goldAmount", &Self::goldAmount)
      .Field("unitCurrentTierIcon", &Self::unitCurrentTierIcon)
      .Field("unitUpgradeTierIcon", &Self::unitUpgradeTierIcon)
      .Field("heroCurrentLevel", &Self::heroCurrentLevel)
      .Field("heroUpgradeLevel", &Self::heroUpgradeLevel)
      .Field("imagesToTintWithTier", &Self::imagesToTintWithTier)
      .Field("scaleAdjustment", &Self::scaleAdjustment);
}

void BuildPhaseIndicator::Awake() {
  refreshTime = Random::Shared().Range(kMinRefreshSeconds, kMaxRefreshSeconds);
  Host().SetLocalScale(scaleAdjustment);
}

void BuildPhaseIndicator::Setup(BuildPhaseIndicatorManager& manager, UnitInfo& followed) {
  unit = followed;
  indicatorManager = manager;
  Host().SetActive(true);
  SetIndicatorPosition(followed.Position() + WayHome());
  Host().SetLocalScale(scaleAdjustment);
  heroController = followed.GetComponent<HeroicUnitController>();
  const bool isHero = static_cast<bool>(heroController);
  for (const Handle<Image>& icon : {unitCurrentTierIcon, unitUpgradeTierIcon}) {
    if (icon) icon->Host().SetActive(!isHero);
  }
  for (const Handle<Text>& level : {heroCurrentLevel, heroUpgradeLevel}) {
    if (level) level->Host().SetActive(isHero);
  }
  const int tier = isHero ? kHeroTier : followed.Data().tier;
  if (isHero) {
    lastHeroLevel = heroController->Level();
    if (heroCurrentLevel) heroCurrentLevel->SetText(std::to_string(lastHeroLevel));
  } else if (unitCurrentTierIcon) {
    manager.SetTierIcon(*unitCurrentTierIcon, tier);
  }
  for (const Handle<Image>& image : imagesToTintWithTier) {
    if (image) manager.SetTierColor(*image, tier);
  }
  nextRefresh = 0;
  SetupUpgradeElements();
  PlaceUpgradeElements();
}

void BuildPhaseIndicator::SetIndicatorPosition(Vec3 unitPosition) {
  const Handle<Camera> camera = Camera::Main();
  const Handle<Canvas> canvas = Host().GetComponentInParent<Canvas>();
  if (!camera || !canvas || !unit) return;
  const Vec2 size = canvas->GetRect().ActualSize();
  const auto placeAt = [&](Vec3 point) {
    const Vec3 viewport = camera->WorldToViewportPoint(point);
    Host().SetLocalPosition({viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2, 0});
  };
  const Vec3 behind = unitPosition + unit->Host().Forward() * -kBadgeBehindUnit;
  placeAt(GroundPointFinder::GetFloorPositionFromPoint(behind));
  // Behind the guardian stands the row nearer the view: where the badge would lie on the hero or another
  // guardian there, it goes over the guardian's own head.
  if (indicatorManager) {
    const Rect badge = RectTransform::Of(Host()).ScreenRect();
    const std::vector<Rect> others = indicatorManager->OthersOnScreen(*unit);
    if (std::ranges::any_of(others, [&](const Rect& other) { return !other.Intersection(badge).IsEmpty(); }))
      placeAt(unitPosition + kUp * (unit->GetUnitHeight() + kBadgeOverHead));
  }
  PlaceUpgradeElements();
}

Vec3 BuildPhaseIndicator::WayHome() const {
  if (!unit) return {};
  const Vec3 away = Flat(unit->buildPhasePosition - unit->Position());
  return glm::length(away) > kAwayFromItsCell ? away : Vec3{};
}

void BuildPhaseIndicator::PlaceUpgradeElements() {
  if (!upgradeElementsTransform || !upgradeElementsTransform->IsActiveSelf() || !indicatorManager || !unit)
    return;
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  RectTransform& upgrade = RectTransform::Of(*upgradeElementsTransform);
  // The price stands on its guardian's own cell, so that it reads as that guardian's: just in front of its
  // feet, else over its legs, else higher on its body, clear of the badge over the head of one in front.
  const Vec3 wayHome = WayHome();
  const Vec3 ground = (unit->hipShadow ? unit->hipShadow->Position() : unit->Position()) + wayHome;
  const Vec2 feet(camera->WorldToScreenPoint(ground));
  const Vec2 head(camera->WorldToScreenPoint(ground + kUp * unit->GetUnitHeight()));
  const Vec2 up = glm::length(head - feet) > 0 ? glm::normalize(head - feet) : Vec2(0, 1);
  const float halfHeight = upgrade.ScreenRect().Size().y / 2;
  const float homeward = camera->WorldToScreenPoint(unit->Position() + wayHome).x -
                         camera->WorldToScreenPoint(unit->Position()).x;
  const Vec2 centre{ScreenBoxOf(*unit, *camera).Center().x + homeward, feet.y};
  const std::array<Vec2, 3> places = {centre - up * (halfHeight + kPriceGap),
                                      centre + up * (halfHeight + kPriceGap),
                                      centre + up * (glm::length(head - feet) * kUpperBody)};

  std::vector<Rect> others = indicatorManager->OthersOnScreen(*unit);
  // The other guardians as the screen draws them, and the prices placed before this one.
  for (const Handle<GameObject>& shown : Host().Parent()->Children()) {
    const Handle<BuildPhaseIndicator> badge = shown->GetComponent<BuildPhaseIndicator>();
    if (shown.Get() == &Host() || !shown->IsActiveSelf() || !badge) continue;
    if (badge->unit) AddModelsOnScreen(*badge->unit, *camera, others);
    if (shown->SiblingIndex() < Host().SiblingIndex() && badge->upgradeElementsTransform &&
        badge->upgradeElementsTransform->IsActive())
      others.push_back(RectTransform::Of(*badge->upgradeElementsTransform).ScreenRect());
  }
  std::optional<Vec2> unhidden;
  for (const Vec2& place : places) {
    CentreOn(upgrade, place);
    const Rect shown = upgrade.ScreenRect();
    if (indicatorManager->IsOnAPanelToKeepClear(shown)) continue;
    if (std::ranges::none_of(others, [&](const Rect& other) { return !other.Intersection(shown).IsEmpty(); }))
      return;
    unhidden = place;
  }
  // In a crowded grid the price still shows, as far up its own guardian's body as a panel of the interface
  // leaves it, over what stands close to it, rather than leave an affordable upgrade unpriced.
  if (unhidden) {
    CentreOn(upgrade, *unhidden);
    return;
  }
  upgradeElementsTransform->SetActive(false);
}

void BuildPhaseIndicator::SetupUpgradeElements() {
  // The check waits its turn while the gold stays; a purchase or a bonus is shown at once, so that no price
  // stays up that the gold no longer pays for.
  const int gold = PlayerGold();
  if (Time::Now() < nextRefresh && checkedGold == gold) return;
  nextRefresh = static_cast<float>(Time::Now()) + refreshTime;
  checkedGold = gold;
  if (upgradeElementsTransform) upgradeElementsTransform->SetActive(false);
  if (!unit || !upgradeElementsTransform) return;
  if (heroController) {
    const int level = heroController->Level();
    const auto& rows = heroController->StatChangesPerLevel();
    if (level < 0 || level >= static_cast<int>(rows.size())) return;
    const int cost = rows[level].upgradeCost;
    if (level > kLastOfferedHeroLevel || gold < cost) return;
    upgradeElementsTransform->SetActive(true);
    if (heroUpgradeLevel) heroUpgradeLevel->SetText(std::to_string(level + 1));
    if (goldAmount) goldAmount->SetText(std::to_string(cost));
    return;
  }
  const UnitData& data = unit->Data();
  if (data.upgrades.empty()) return;
  const std::shared_ptr<UnitData> upgrade = UnitRecord(data.upgrades.front());
  if (!upgrade || gold < upgrade->goldCost) return;
  upgradeElementsTransform->SetActive(true);
  if (unitUpgradeTierIcon && indicatorManager)
    indicatorManager->SetTierIcon(*unitUpgradeTierIcon, upgrade->tier);
  if (goldAmount) goldAmount->SetText(std::to_string(upgrade->goldCost));
}

void BuildPhaseIndicator::Update() {
  if (Host().LocalScale() != scaleAdjustment) Host().SetLocalScale(scaleAdjustment);
  if (!unit) {
    Host().SetActive(false);
    return;
  }
  // The price is placed only while it shows, so it is set up first.
  SetupUpgradeElements();
  SetIndicatorPosition(unit->Position() + WayHome());
  upgradeParticleCooldown -= Time::Delta();
  if (upgradeParticleCooldown < 0) {
    upgradeParticleCooldown = kParticleInterval;
    if (upgradeElementsTransform && upgradeElementsTransform->IsActive() && indicatorManager) {
      indicatorManager->SpawnUpgradeParticleAtPoint(unit->Position());
    }
  }
  if (heroController && lastHeroLevel != heroController->Level() && indicatorManager) {
    Setup(*indicatorManager, *unit);
  }
}

void BuildPhaseIndicatorManager::Describe(Type<BuildPhaseIndicatorManager>& type) {
  using Self = BuildPhaseIndicatorManager;
  type.Field("indicatorPrefab", &Self::indicatorPrefab)
      .Field("upgradeParticleSystemPrefab", &Self::upgradeParticleSystemPrefab)
      .Field("heroColor", &Self::heroColor)
      .Field("tier1Sprite", &Self::tier1Sprite)
      .Field("tier2Sprite", &Self::tier2Sprite)
      .Field("tier3Sprite", &Self::tier3Sprite)
      .Field("tier4Sprite", &Self::tier4Sprite)
      .Field("tier1Color", &Self::tier1Color)
      .Field("tier2Color", &Self::tier2Color)
      .Field("tier3Color", &Self::tier3Color)
      .Field("keepClearOf", &Self::keepClearOf)
      .Method("ToggleIndicatorsOn", &Self::ToggleIndicatorsOn)
      .Method("ToggleIndicatorsOff", &Self::ToggleIndicatorsOff);
}

void BuildPhaseIndicatorManager::Init(GameObject& canvas) {
  if (const Handle<PrototypeLogic> model = PrototypeLogic::Instance()) {
    model->MatchPhaseChanged.Add(*this, &BuildPhaseIndicatorManager::OnMatchPhaseChanged);
  }
  GameObject& layer = GameObject::Create("Build Phase Indicators", canvas);
  layer.SetSiblingIndex(0);
  CanvasGroup& group = layer.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  group.SetBlocksPointers(false);
  indicatorParentTransform = layer;
  if (upgradeParticleSystemPrefab) {
    upgradeParticleSystemInstance =
        Instantiate(upgradeParticleSystemPrefab, {.parent = Host()}).GetComponentInChildren<ParticleSystem>();
  }
  ToggleIndicators(false);
}

void BuildPhaseIndicatorManager::OnMatchPhaseChanged(MatchPhase phase) {
  // The first build phase shows the badges once the intro has ended, not at its start.
  if (std::exchange(isFirstBuildPhase, false) && phase == MatchPhase::Build) return;
  ToggleIndicators(phase == MatchPhase::Build);
}

void BuildPhaseIndicatorManager::ToggleIndicators(bool toggleOn) {
  if (!indicatorParentTransform) return;
  if (toggleOn) {
    indicatorParentTransform->SetActive(true);
    ConfigureBuildPhase();
    return;
  }
  for (const Handle<GameObject>& badge : indicatorParentTransform->Children()) badge->SetActive(false);
  indicatorParentTransform->SetActive(false);
}

// From the phase's first frame, with the guardians still on their way home from the wave: the tray reads
// the gold at once, and an upgrade that the gold pays for is priced from that moment too.
void BuildPhaseIndicatorManager::ConfigureBuildPhase() {
  const Player* player = PrototypeLogic::PlayerMatchData();
  const Handle<Lane> lane = player ? LaneUtility::Get(player->LaneID()) : Handle<Lane>{};
  if (!lane) return;
  for (const Handle<UnitInfo>& unit : lane->GetUnitsOfFaction(UnitFaction::Defender, false)) {
    if (unit && !unit->IsZuvodiv() && !unit->IsHero()) SetupUnit(*unit);
  }
}

GameObject& BuildPhaseIndicatorManager::GetUnusedIndicator() {
  for (const Handle<GameObject>& badge : indicatorParentTransform->Children()) {
    if (!badge->IsActiveSelf()) {
      badge->SetActive(true);
      return *badge;
    }
  }
  return Instantiate(indicatorPrefab, {.parent = indicatorParentTransform});
}

void BuildPhaseIndicatorManager::SetupUnit(UnitInfo& unit) {
  if (!indicatorParentTransform) return;
  // A guardian built while the badges were being set up has one already.
  for (const Handle<GameObject>& shown : indicatorParentTransform->Children()) {
    const Handle<BuildPhaseIndicator> badge = shown->GetComponent<BuildPhaseIndicator>();
    if (shown->IsActiveSelf() && badge && badge->Unit().Get() == &unit) return;
  }
  if (const Handle<BuildPhaseIndicator> badge = GetUnusedIndicator().GetComponent<BuildPhaseIndicator>()) {
    badge->Setup(*this, unit);
  }
}

bool BuildPhaseIndicatorManager::IsOnAPanelToKeepClear(const Rect& screenRect) const {
  return std::ranges::any_of(keepClearOf, [&](const Handle<GameObject>& panel) {
    return panel && panel->IsActive() &&
           !RectTransform::Of(*panel).ScreenRect().Intersection(screenRect).IsEmpty();
  });
}

std::vector<Rect> BuildPhaseIndicatorManager::OthersOnScreen(const UnitInfo& own) const {
  std::vector<Rect> shapes;
  const Handle<Camera> camera = Camera::Main();
  if (!indicatorParentTransform || !camera) return shapes;
  for (const Handle<GameObject>& shown : indicatorParentTransform->Children()) {
    const Handle<BuildPhaseIndicator> badge = shown->GetComponent<BuildPhaseIndicator>();
    if (!shown->IsActiveSelf() || !badge || !badge->Unit() || badge->Unit().Get() == &own) continue;
    shapes.push_back(RectTransform::Of(*shown).ScreenRect());
    shapes.push_back(ScreenBoxOf(*badge->Unit(), *camera));
  }
  // The hero has no badge, and stands among the guardians.
  const Handle<PrototypeLogic> model = PrototypeLogic::Instance();
  const Handle<HeroicUnitController> hero = model ? model->PlayerHero() : nullptr;
  if (hero && hero->Unit().IsEnabled()) shapes.push_back(ScreenBoxOf(hero->Unit(), *camera));
  return shapes;
}

Handle<UnitInfo> BuildPhaseIndicatorManager::UnitPricedAt(Vec2 screenPoint) const {
  if (!indicatorParentTransform || !indicatorParentTransform->IsActive()) return {};
  for (const Handle<GameObject>& shown : indicatorParentTransform->Children()) {
    const Handle<BuildPhaseIndicator> badge = shown->GetComponent<BuildPhaseIndicator>();
    if (!shown->IsActiveSelf() || !badge || !badge->Unit()) continue;
    const Handle<GameObject> price = badge->UpgradeElements();
    if (price && price->IsActive() && RectTransform::Of(*price).ScreenRect().Contains(screenPoint))
      return badge->Unit();
  }
  return {};
}

void BuildPhaseIndicatorManager::SpawnUpgradeParticleAtPoint(Vec3 point) {
  if (!upgradeParticleSystemInstance) return;
  upgradeParticleSystemInstance->Host().SetPosition(GroundPointFinder::GetFloorPositionFromPoint(point));
  upgradeParticleSystemInstance->Emit(1);
}

void BuildPhaseIndicatorManager::SetTierColor(Image& image, int tier) const {
  const Color* colors[] = {&tier1Color, &tier2Color, &tier3Color, &heroColor};
  if (tier >= 1 && tier <= kHeroTier) image.color = *colors[tier - 1];
}

void BuildPhaseIndicatorManager::SetTierIcon(Image& image, int tier) const {
  const Sprite* sprites[] = {&tier1Sprite, &tier2Sprite, &tier3Sprite, &tier4Sprite};
  if (tier >= 1 && tier <= kHeroTier) image.SetSprite(*sprites[tier - 1]);
}

void BuildPhaseIndicatorManager::Update() {
  if (!indicatorParentTransform) return;
  if (indicatorParentTransform->LocalPosition() != Vec3{}) indicatorParentTransform->SetLocalPosition({});
  if (indicatorParentTransform->LocalScale() != Vec3{1}) indicatorParentTransform->SetLocalScale(Vec3{1});
}

}  // namespace vorrak
