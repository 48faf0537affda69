#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/data/names.h"
#include "engine/math.h"
#include "engine/ui/geometry.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class Camera;
class CanvasGroup;
class Image;
class ModMarkerView;
class ObjectPool;
class RectTransform;
class Slider;
class Text;
class UnitInfo;
class UnitMod;
class UnitCollection;
enum class UnitAllegiance;

// The unit's body on the screen, from its feet to the top of its head and as wide as it stands, as the
// camera sees it.
Rect ScreenBoxOf(const UnitInfo& unit, const Camera& camera);

// Where a point of the world lies on a canvas, from the canvas's centre in its units.
struct CanvasExtensions {
  // Without a camera, the main one. The depth is not looked at.
  static Vec2 WorldToCanvas(RectTransform& canvas, Vec3 worldPosition, const Camera* camera = nullptr);
};

// One pooled bar over a unit: its health, a pip for every so many hit points, its tier or its hero's name
// and level, whose side it is on, and the markers of its status mods.
class HealthBarView : public Component {
 public:
  static void Describe(Type<HealthBarView>& type);

  void SetHealthScalar(float scalar);
  // Counted from 1.
  void SetTierLevel(int level);
  // A bot's name is shown in the player's language.
  void SetHeroName(const std::string& name);
  void SetHeroLevel(int level);
  void SetUpPips(float unitMaxHP, int pipInterval);
  void SetBarDimensions(Vec2 size);
  void SetBarWidth(int width);
  void SetBarHeight(int height);
  void SetUnitAllegiance(UnitAllegiance allegiance);
  void SetCanvasPosition(Vec2 position);
  void AddMod(UnitMod& mod);
  void RemoveMod(UnitMod& mod);
  void SetAlpha(float alpha);
  float Alpha() const;
  // Where the screen shows the hero's name, while the bar shows one.
  std::optional<vorrak::Rect> NameOnScreen() const;
  // The bar with its marks and name, where the screen shows them.
  vorrak::Rect PlateOnScreen() const;
  void Reset();
  // `onFinish` gets the bar and true.
  void FadeOut(float duration, Curve curve, std::function<void(HealthBarView&, bool)> onFinish = {});
  void FadeIn(float duration, Curve curve);

  // The pips that show, the first one included, as fractions of the track from its left end.
  std::vector<float> PipFractions();
  Slider& HealthSlider() const;
  RectTransform& Rect() const { return *rectTransform; }

 private:
  void Awake() override;
  RectTransform& Track() const;
  void ReleasePips();

  Handle<Slider> healthSlider;
  Handle<RectTransform> initialPip;
  Handle<Image> tierIcon;
  Handle<Text> heroName;
  Handle<Text> heroLevel;
  Color alliedHealthColor;
  Color enemyHealthColor;
  // Shapes that tell the sides apart besides the colour; either may be left out.
  Handle<GameObject> alliedMark;
  Handle<GameObject> enemyMark;
  std::vector<Sprite> tierIcons;
  Handle<ObjectPool> pipPool;
  Handle<ModMarkerView> modManager;

  Handle<RectTransform> rectTransform;
  Handle<CanvasGroup> canvasGroup;
  // Those taken from the pool, which others share.
  std::vector<Handle<GameObject>> pips;
};

// A mark that a unit object may carry. It holds and does nothing.
class UnitHealthRadialSprite : public Component {};

// Puts a bar over every unit of the watched lane during a combat phase, bastions aside, and keeps each one
// over its unit and true to its health.
class UnitHealthBarsContoller : public Component {
 public:
  static void Describe(Type<UnitHealthBarsContoller>& type);

  void InitializeCollections();
  void TrainingRoomHealthBarBind(UnitInfo& unit);
  void ConnectUnitToHealthBarsController(UnitInfo& unit);
  void DisconnectUnitFromHealthBarsController(UnitInfo& unit);
  void ConnectUnitsInLaneToHealthBarsController(LaneId lane);
  void ConnectAllUnitsToHealthBarsController();
  void CreateAllHealthBarsInCurrentLane(LaneId lane, bool fadeIn);
  // Empty when the unit has a bar already.
  Handle<HealthBarView> AssignHealthBarToUnit(UnitInfo& unit);
  void PoolHealthBar(HealthBarView& view, bool removeFromCollection);
  void DestroyAllHealthBars();
  void RebuildLaneBars(LaneId lane, bool fadeInBars);
  // Gives a bar to each unit of the lane that lacks one and takes back those of units that have left it.
  void SyncLaneBars(LaneId lane);

  void OnUnitCreated(UnitInfo& unit, LaneId unitLane);
  void OnPlayerViewedLaneChanged(LaneId newLane);
  void OnMatchPhaseChange(MatchPhase phase);

  Handle<HealthBarView> BarOf(const UnitInfo& unit) const;
  // The heroes' names that the shown bars carry, where the screen shows them.
  std::vector<vorrak::Rect> ShownHeroNames() const;
  // Adds, where the screen shows them, for every hero whose bar shows, the bar with its name and the hero's
  // body, and every shown bar of a boss: what the floating numbers leave in sight.
  void AddShownToKeepClear(std::vector<vorrak::Rect>& shown) const;
  // Adds, where the screen shows them, every shown bar of a hero or a boss with its marks and name.
  void AddShownPlatesOfHeroesAndBosses(std::vector<vorrak::Rect>& shown) const;
  // Adds every shown bar with its marks and name, where the screen shows it.
  void AddShownPlates(std::vector<vorrak::Rect>& shown) const;
  // Adds, for every unit whose bar shows, one box round its body and the bar over it, as the camera sees
  // them: the gap between a bar and the head under it belongs to the unit.
  void AddShownUnits(std::vector<vorrak::Rect>& shown, const Camera& camera) const;
  int BarCount() const { return static_cast<int>(unitHealthBars.size()); }

 private:
  using Self = UnitHealthBarsContoller;

  void Start() override;
  void LateUpdate() override;
  // Whether the unit stands in front of the camera; a bar over one behind it is not drawn.
  bool PlaceBar(UnitInfo& unit, HealthBarView& bar);
  // The own hero's plate stays over it, and every other hero's moves off those placed before it, as little as
  // it takes; none rises under the top bar, lies on the panels named to keep clear or on a boss's bar, or
  // drops off the screen. Each steps off the smaller bars of the others where a short move does it; those it
  // still meets give way to it.
  void KeepHeroPlatesApart();
  // Whether the void creature has joined this fight: hurt, struck at or striking.
  bool HasFought(const UnitInfo& unit) const;
  void MarkFought(UnitInfo& unit);
  void OnUnitAttacked(UnitInfo& victim, UnitInfo& aggressor);
  void OnUnitHealthChanged(UnitInfo& unit);
  void OnUnitDefeated(UnitInfo& unit);
  void OnModAdded(UnitInfo& unit, UnitMod& mod);
  void OnModRemoved(UnitInfo& unit, UnitMod& mod);
  void OnHeroNameReceived(UnitInfo& unit, std::string name);
  void OnHeroLevelChanged(UnitInfo& unit, int level);
  std::pair<Handle<UnitInfo>, Handle<HealthBarView>>* Find(const UnitInfo& unit);

  Handle<RectTransform> canvas;
  Vec2 minionHealthBarDimensions{220, 30};
  Vec2 heroHealthBarDimensions{350, 30};
  Vec2 bossHealthBarDimensions{550, 30};
  // A guardian's or void creature's bar is drawn at this size, its marks and all, so that a crowd's bars stay
  // about as wide as the bodies under them.
  float minionHealthBarScale = 1;
  // A boss's bar never rises nearer the top of the canvas than this, in its units, so that the top bar never
  // hides it while the camera looks from far up the lane.
  float bossTopClearance = 0;
  // The same for the top of a hero's plate, its name.
  float heroTopClearance = 0;
  // The panels, by path, that no hero's plate lies on while they show, such as the cards.
  std::vector<std::string> keepPlatesOff;
  int pipInterval = 500;
  Handle<ObjectPool> healthBarPool;

  // One entry a unit, in the order given.
  std::vector<std::pair<Handle<UnitInfo>, Handle<HealthBarView>>> unitHealthBars;
  // The void creatures of every lane that have joined the fight, until the build phase.
  std::vector<Handle<UnitInfo>> fought;
  // Kept from frame to frame for its room.
  std::vector<vorrak::Rect> placedPlates;
  std::vector<vorrak::Rect> smallBars;
  std::vector<HealthBarView*> smallBarViews;
};

}  // namespace vorrak
