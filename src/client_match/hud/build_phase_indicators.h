#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/ui/geometry.h"
#include "units/match_context.h"

namespace vorrak {

class BuildPhaseIndicatorManager;
class HeroicUnitController;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class UnitInfo;

// The badge under one of the player's guardians in a build phase: its tier, or the hero's level, and, while
// the player can afford it, the next upgrade and its price, with a pulse on the ground.
class BuildPhaseIndicator : public Component {
 public:
  static void Describe(Type<BuildPhaseIndicator>& type);

  void Setup(BuildPhaseIndicatorManager& manager, UnitInfo& followed);
  void SetIndicatorPosition(Vec3 unitPosition);
  void SetupUpgradeElements();

  Handle<UnitInfo> Unit() const { return unit; }
  // The upgrade and its price, shown while the player can afford it.
  Handle<GameObject> UpgradeElements() const { return upgradeElementsTransform; }

 private:
  void Awake() override;
  void Update() override;
  // On the guardian's own cell, in front of its feet, else over its legs or the middle of its body, wherever
  // it lies on no panel that the badges keep clear of, no other guardian as the screen draws it, whose price
  // it would seem to be, and no price placed before it. A price that finds no such place still shows on its
  // guardian's body; only under a panel is it left out.
  void PlaceUpgradeElements();
  // From where the guardian stands to its cell: nothing once it is there. One still on its way home from the
  // wave as the build phase opens is priced on the cell that it comes back to, not up the lane.
  Vec3 WayHome() const;

  Handle<GameObject> upgradeElementsTransform;
  Handle<Text> goldAmount;
  Handle<Image> unitCurrentTierIcon;
  Handle<Image> unitUpgradeTierIcon;
  Handle<Text> heroCurrentLevel;
  Handle<Text> heroUpgradeLevel;
  std::vector<Handle<Image>> imagesToTintWithTier;
  Vec3 scaleAdjustment{1.5f};

  Handle<UnitInfo> unit;
  Handle<HeroicUnitController> heroController;
  Handle<BuildPhaseIndicatorManager> indicatorManager;
  int lastHeroLevel = 0;
  float refreshTime = 1;
  float nextRefresh = 0;
  float upgradeParticleCooldown = 0;
  // The gold that the upgrade was last checked against.
  std::optional<int> checkedGold;
};

// Owns the badges of the build phase, on a layer behind the rest of the interface that taps pass through.
class BuildPhaseIndicatorManager : public Component {
 public:
  static void Describe(Type<BuildPhaseIndicatorManager>& type);

  void Init(GameObject& canvas);
  void ToggleIndicators(bool toggleOn);
  void ToggleIndicatorsOn() { ToggleIndicators(true); }
  void ToggleIndicatorsOff() { ToggleIndicators(false); }
  void SetupUnit(UnitInfo& unit);
  void SpawnUpgradeParticleAtPoint(Vec3 point);
  GameObject& GetUnusedIndicator();

  // Leaves other tiers as they are.
  void SetTierColor(Image& image, int tier) const;
  void SetTierIcon(Image& image, int tier) const;

  Handle<GameObject> Layer() const { return indicatorParentTransform; }
  // Whether that screen rectangle lies on one of the shown panels that the badges keep clear of.
  bool IsOnAPanelToKeepClear(const Rect& screenRect) const;
  // Where the screen shows the guardians other than that one with their badges, and the player's hero.
  std::vector<Rect> OthersOnScreen(const UnitInfo& own) const;
  // The guardian whose upgrade price shows at that point of the screen, if one does.
  Handle<UnitInfo> UnitPricedAt(Vec2 screenPoint) const;

 private:
  void Update() override;
  void OnMatchPhaseChanged(MatchPhase phase);
  void ConfigureBuildPhase();

  Template indicatorPrefab;
  Template upgradeParticleSystemPrefab;
  Color heroColor{1, 235 / 255.0f, 4 / 255.0f, 1};
  Sprite tier1Sprite;
  Sprite tier2Sprite;
  Sprite tier3Sprite;
  Sprite tier4Sprite;
  Color tier1Color;
  Color tier2Color;
  Color tier3Color;
  // Panels of the interface, such as the guardian tray, that no upgrade price may lie on.
  std::vector<Handle<GameObject>> keepClearOf;

  Handle<GameObject> indicatorParentTransform;
  Handle<ParticleSystem> upgradeParticleSystemInstance;
  bool isFirstBuildPhase = true;
};

}  // namespace vorrak
