#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_match/construction/construction_grid_manager.h"
#include "engine/scene.h"
#include "units/match_context.h"

namespace vorrak {

class ConstructionPointMarker;
class Material;
class UnitData;
class UnitInfo;

// The player's side of a build phase: a pick becomes a hologram on the grid and then a request, and a tap on
// a guardian selects it for an upgrade or a sale. It reads taps only while its object is active, so it has an
// object of its own.
class UnitConstructionManager : public Component {
 public:
  static void Describe(Type<UnitConstructionManager>& type);

  // The loadout's three guardians. An empty slot is null.
  std::vector<std::shared_ptr<UnitData>> GetInitialGuardianData() const;

  // A guardian or the hero of the loadout. The free pick is built at the first tap, unconfirmed.
  void OnGuardianToBuildPicked(const std::string& assetID, bool isFree);
  void RaycastHitConstructionPointMarker(ConstructionPointMarker& dot);
  void OnPositionConfirm();
  void OnPositionCancel();
  void BuildHeroByDefault();

  // Both act on the guardian that was tapped last.
  void UpgradeUnit();
  void SellSelectedUnit();

  void ShowConstructionUI();
  void HideConstructionUI();
  void HideSelectionEffect();

  ConstructionGridManager& Grid() const { return *gridManager; }
  // The guardian picked from the tray and not yet built; none for the hero's free placement.
  std::shared_ptr<UnitData> PendingPick() const { return bypassCost ? nullptr : newUnitData; }
  // The guardian tapped last, if it is still selected.
  Handle<UnitInfo> SelectedUnit() const { return selectedUnit; }

  // A hologram stands on the grid, waiting to be confirmed.
  Event<> UnitPlaced;
  // The gold for the pick has gone, and so has its hologram. With the pick's price.
  Event<int> PickDropped;
  // A guardian sent to be built after Place did not come.
  Event<> BuildDropped;
  // The player tapped a cell that the pick may not take: why, and the pick's role.
  Event<CellRefusal, UnitRole> PlacementRefused;
  // With the next tier, or the guardian's own at the last; the loadout slot; whether that is an upgrade; and
  // what a sale would bring.
  Event<std::shared_ptr<UnitData>, int, bool, int> UnitSelected;
  Event<> HeroSelected;
  // The guardian whose upgrade price the screen shows at that point, if one does: a tap there is a tap on
  // that guardian.
  Query<Handle<UnitInfo>, Vec2> UnitPricedAt;
  // The player tapped a card that had just gone with the fight. A tap on the grid in the moment that follows
  // was meant for the card's aim and does nothing here, unless the player has turned to the tray since.
  void LeaveTheNextTapToACard();
  // A card was still raised as the fight ended: to the player it is raised until the next tap, which is its
  // aim or puts it down, however long it comes after. That tap does nothing on the grid.
  void LeaveTheNextTapToARaisedCard();

 private:
  // Where a guardian stands in the loadout, and the tier that follows it.
  struct ChainStep {
    int slot = 0;
    std::shared_ptr<UnitData> next;
  };

  void Start() override;
  void Update() override;
  void OnPhaseChange(MatchPhase phase);

  void Select(UnitInfo& unit);
  void ShowSelectionEffect(const UnitInfo& unit);
  std::optional<ChainStep> GetUnitDataAndSlotForUpgrade(const UnitInfo& unit) const;
  // What a tap on that unit offers: its next step, for a guardian of the player's loadout on the player's
  // lane once it has stood a moment.
  std::optional<ChainStep> OfferFor(const UnitInfo& unit) const;
  std::optional<std::string> SkinOfPick() const;
  bool CanAfford(const UnitData& unit) const;
  void CreateHologram(Vec3 position);
  void RemoveHologram();

  float holoYPos = 0;
  std::shared_ptr<Material> holoMaterial;
  Sound unitUpgradeSoundGroup;
  Sound unitSummonSoundGroup;
  Sound spendAurumSoundGroup;
  Sound guardianGridSelectSoundGroup;
  Template unitUpgradeEffect;
  Template unitSellEffect;
  Handle<ConstructionGridManager> gridManager;
  Handle<GameObject> regularSelectionPE;
  Handle<GameObject> largeSelectionPE;

  std::shared_ptr<UnitData> newUnitData;
  bool bypassCost = false;
  Handle<ConstructionPointMarker> buildPointMarker;
  Handle<GameObject> holoUnitPositioningMarker;
  Handle<UnitInfo> selectedUnit;
  // Until when a tap on the grid is taken for the aim of a card that went with the fight.
  double cardAimUntil = 0;
  // The next press of the player is owed to a card raised as the fight ended.
  bool raisedCardOwedAPress = false;
};

}  // namespace vorrak
