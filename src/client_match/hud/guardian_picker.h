#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/scene_event.h"
#include "units/unit_data.h"

namespace vorrak {

class Button;
class Image;
class PrototypeLogic;
class Text;
class TierImages;
class UnitConstructionManager;
enum class CellRefusal;

// One guardian as the picker shows it.
struct GuardianPickerTier {
  static GuardianPickerTier From(const UnitData& unit);

  std::string id;
  std::string name;
  int tier = 1;
  Sprite sprite;
  int goldCost = 0;
  // The gold that a sale brings.
  int saleValue = 0;
  bool isLastTier = false;
};

// The panel of the three loadout guardians, priced and lit by what the player can afford, with the buttons
// that confirm or cancel a placement and that upgrade, sell or let go of a selected guardian. What its scene
// events show and hide is the scene's business.
class GuardianPickerView : public Component {
 public:
  static constexpr int kSlots = 3;

  // The panel of one loadout slot. The tile that holds its picture is the slot's button.
  struct SelectionState {
    static void Describe(Type<SelectionState>& type);

    Handle<Image> image;
    Handle<Text> cost;
    Handle<TierImages> tierImages;
    // Marks the tile whose guardian is picked and waits for its cell or for Place.
    Handle<GameObject> chosen;
  };

  struct GameEvents {
    static void Describe(Type<GameEvents>& type);

    SceneEvent GuardianPlaced;
    SceneEvent GuardianSelectedForUpgrade;
    SceneEvent BuildPhase;
    SceneEvent CombatPhase;
  };

  static void Describe(Type<GuardianPickerView>& type);

  // Slots count from 1.
  void OnGuardianButtonClick(int slot);
  // A tap on the tile of a guardian that the gold does not pay for: the band under the top bar says so.
  void OnGuardianButtonRefused(int slot);
  void OnAcceptButtonClick();
  void OnPlacementCancelButtonClick();
  void OnUpgradeButtonClick() { RaiseIfHeard(UpgradeClicked); }
  void OnSellButtonClick() { RaiseIfHeard(SoldClicked); }
  void OnUpgradeCancelButtonClick() { RaiseIfHeard(CancelUpgradeClicked); }

  void SetGuardianLoadout(const std::array<GuardianPickerTier, kSlots>& loadout);
  // Tier 4 shows no tier picture.
  static void SetTier(TierImages& images, int tier);
  void UpdateGuardianAvailability();

  void AllowViewToActivate() { canShowGuardians = true; }
  void ShowBuildPhaseView();
  void ShowCombatPhaseView();
  void ShowGuardianPlacementView() { gameEvents.GuardianPlaced.Raise(); }
  // A hologram stands on the cell that the player tapped, and waits for Place, which the band says.
  void CloseGuardianPlacementView();
  // With the next step of the guardian's line, its loadout slot from 1, whether that is an upgrade, and the
  // player's gold. The upgrade offers its price, and takes a press only while the gold pays for it.
  void ShowGuardianUpgradeView(const GuardianPickerTier& next, int slot, bool isUpgrade, int gold);
  // The gold has changed while a guardian may be offered for upgrade.
  void UpdateUpgradeOffer(int gold);
  // A pick of that price was given up because the gold no longer pays for it: the tray says so a while.
  void ShowShortOfGold(int price);
  // Says a while that a guardian sent to be built after Place did not come.
  void ShowBuildDropped();
  // Says a while why the pick may not stand on the cell that the player tapped.
  void ShowPlacementRefused(CellRefusal refusal, UnitRole role);
  // Takes away what was said, once the player has moved on.
  void EndNotices();

  const std::array<GuardianPickerTier, kSlots>& Guardians() const { return guardians; }

  Event<int> GuardianButtonClicked;
  Event<> ConfirmClicked;
  Event<> CancelPlacementClicked;
  Event<> UpgradeClicked;
  Event<> SoldClicked;
  Event<> CancelUpgradeClicked;
  // Whether the guardian of that slot, from 1, may be picked now.
  Query<bool, int> GetGuardianAvailabilityForSlot;
  // The slot, from 1, of the guardian that is picked and not yet built; 0 for none.
  Query<int> GetPickedSlot;

 private:
  static void RaiseIfHeard(const Event<>& event) {
    if (event.HasSubscribers()) event.Raise();
  }
  void Update() override;
  void OnDestroy() override;
  SelectionState& Panel(int slot) { return slot == 1 ? guardian1 : slot == 2 ? guardian2 : guardian3; }
  void SetGuardianPanel(SelectionState& panel, const GuardianPickerTier& guardian);
  void SetPriceColor(SelectionState& panel, bool isAvailable);
  // Shows that word on its band for a while, in place of the other band's.
  void ShowNotice(GameObject& band, const Handle<Text>& label, const std::string& words);
  Task HideNoticeLater(Handle<GameObject> band);
  void EndPlacePrompt();

  SelectionState guardian1;
  SelectionState guardian2;
  SelectionState guardian3;
  GameEvents gameEvents;
  Handle<Button> upgradeButton;
  Handle<Text> upgradeLabel;
  // Stands in the upgrade's place for a guardian at the end of its line, which has no upgrade to offer.
  Handle<GameObject> highestTier;
  Handle<GameObject> shortOfGold;
  Handle<Text> shortOfGoldLabel;
  Handle<GameObject> placementRefused;
  Handle<Text> placementRefusedLabel;
  // Says that a guardian on its cell is built only once Place is pressed.
  Handle<GameObject> placePrompt;
  bool isAwaitingPlace = false;
  // How long a notice stands: long enough for a player who looks at the screen once in ten seconds to read
  // it. A new one takes its place, and the player's next step ends it.
  float shortOfGoldSeconds = 12;
  Routine noticeHiding;
  // The price of the upgrade on offer; none for a guardian at the end of its line.
  std::optional<int> upgradePrice;
  Color affordableColor{0, 1, 0, 1};
  Color unaffordableColor{1, 0, 0, 1};
  bool canShowGuardians = false;
  std::array<GuardianPickerTier, kSlots> guardians;
};

// Feeds the picker from the loadout and the player's gold, and hands its buttons to the construction.
class GuardianPickerController : public Object {
 public:
  GuardianPickerController(UnitConstructionManager& construction, PrototypeLogic& model,
                           GuardianPickerView& view);

  void LoadUnits();
  bool OnGetGuardianAvailabilityForSlot(int slot) const;

 private:
  void OnGuardianButtonClicked(int slot);
  int PickedSlot() const;
  void OnUnitSelected(const std::shared_ptr<UnitData>& next, int slot, bool isUpgrade, int saleValue);

  Handle<UnitConstructionManager> unitConstructor;
  Handle<GuardianPickerView> view;
};

// Slides from where it starts to `destination` in a fifth of a second, and stays there.
class UnitSelectionSpriteButton : public Component {
 public:
  static void Describe(Type<UnitSelectionSpriteButton>& type);

 private:
  void Start() override { origin = Host().Position(); }
  void Update() override;

  Vec3 origin;
  Vec3 destination;
  float progress = 0;
};

}  // namespace vorrak
