#include "client_match/construction/unit_construction_manager.h"

#include "client_match/construction/construction_markers.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "content/player/loadout_selector.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/draw/camera.h"
#include "engine/draw/model.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/pointers.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "presentation/effects/holo_teleport_effect.h"
#include "units/lanes/lane_utility.h"
#include "units/movement/ground_point_finder.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kTapReach = 1000;
constexpr glm::ivec2 kDefaultHeroCell{2, 2};
// A person taps a card and then the fight within a second or two.
constexpr double kCardAimSeconds = 2;

// Where the player has pressed in this frame, clear of the interface.
std::optional<Vec2> FreshTap() {
  if (!Input::Touches().empty()) {
    const Touch& touch = Input::Touches().front();
    if (touch.phase == TouchPhase::Began && !Pointers::IsOverInterface(touch.fingerId)) return touch.position;
  }
  if (Input::MouseDown() && !Pointers::IsOverInterface(kMousePointer)) return Input::MousePosition();
  return std::nullopt;
}

// The nearest `T` under the tap. Nothing else shields it: a cell can be picked behind a tall guardian.
template <class T>
Handle<T> Tapped(const std::vector<RaycastHit>& hits) {
  for (const RaycastHit& hit : hits) {
    if (const Handle<T> found = hit.collider->GetComponent<T>()) return found;
  }
  return {};
}

// The nearest unit under the tap, the hero only where no other is: a guardian that stands behind the hero
// is reached through it, as the hero has nothing to offer.
Handle<UnitInfo> TappedUnit(const std::vector<RaycastHit>& hits) {
  Handle<UnitInfo> hero;
  for (const RaycastHit& hit : hits) {
    const Handle<UnitInfo> unit = hit.collider->GetComponent<UnitInfo>();
    if (unit && !unit->IsHero()) return unit;
    if (unit && !hero) hero = unit;
  }
  return hero;
}

int SaleValue(const UnitInfo& unit) {
  if (unit.wavePlaced == MatchContext::Current().wave) return unit.Data().goldCost;
  return ContentManager::GetTotalGuardianGoldCostCountingUpgrades(unit.Data()) / 2;
}

}  // namespace

VORRAK_TYPE(UnitConstructionManager);

void UnitConstructionManager::Describe(Type<UnitConstructionManager>& type) {
  using Self = UnitConstructionManager;
  type.Field("holoYPos", &Self::holoYPos)
      .Field("holoMaterial", &Self::holoMaterial)
      .Field("unitUpgradeSoundGroup", &Self::unitUpgradeSoundGroup)
      .Field("unitSummonSoundGroup", &Self::unitSummonSoundGroup)
      .Field("spendAurumSoundGroup", &Self::spendAurumSoundGroup)
      .Field("guardianGridSelectSoundGroup", &Self::guardianGridSelectSoundGroup)
      .Field("unitUpgradeEffect", &Self::unitUpgradeEffect)
      .Field("unitSellEffect", &Self::unitSellEffect)
      .Field("gridManager", &Self::gridManager)
      .Field("regularSelectionPE", &Self::regularSelectionPE)
      .Field("largeSelectionPE", &Self::largeSelectionPE);
}

void UnitConstructionManager::Start() {
  ShowConstructionUI();
  PrototypeLogic& logic = *PrototypeLogic::Instance();
  logic.MatchPhaseChanged.Add(*this, &UnitConstructionManager::OnPhaseChange);
  logic.FailedToInstantiatedGuardian.Add(*gridManager, &ConstructionGridManager::ResetAllExpectingMarkers);
  // The hologram that Place left goes with it, and the player is told that nothing was built.
  gridManager->RequestDropped.Add(*this, [this] { BuildDropped.Raise(); });
}

void UnitConstructionManager::Update() {
  if (MatchContext::Current().phase != MatchPhase::Build) return;
  if (newUnitData && !CanAfford(*newUnitData)) {
    const int price = newUnitData->goldCost;
    OnPositionCancel();
    PickDropped.Raise(price);
  }
  // The press owed to a card raised as the fight ended: on the interface it is that panel's to hold.
  const bool owedToACard = Input::PressBegan() && std::exchange(raisedCardOwedAPress, false);
  const std::optional<Vec2> tap = FreshTap();
  if (!tap) return;
  // The finger came down on the fight that the player aimed a card at, now the grid.
  if (Time::Now() < std::exchange(cardAimUntil, 0) || owedToACard) return;
  const Ray ray = Camera::Main()->ScreenPointToRay(*tap);
  const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, kTapReach);
  // A guardian's price is drawn over the world, so a tap on it is meant for its guardian.
  const Handle<UnitInfo> priced = UnitPricedAt.Ask(*tap).value_or(nullptr);
  const Handle<UnitInfo> unit = priced ? priced : TappedUnit(hits);
  if (!newUnitData) {
    if (unit) Select(*unit);
    return;
  }
  if (const auto dot = Tapped<ConstructionPointMarker>(hits)) return RaycastHitConstructionPointMarker(*dot);
  // A price offers its guardian's upgrade, also while a pick waits for its cell: the tap asks for that
  // guardian's choices. A hologram on the grid is a placement under way, which only its buttons end.
  if (priced && !buildPointMarker && !bypassCost && OfferFor(*priced)) {
    OnPositionCancel();
    Select(*priced);
    return;
  }
  // A tap on a cell that the pick may not take says why, rather than doing nothing. A unit that stands on
  // the grid takes its cells, whichever of them the tap met: the pick waits on, still marked on its tile,
  // which a second tap puts back before the guardian's choices are asked for.
  const UnitRole role = newUnitData->GetUnitRole();
  std::optional<CellRefusal> refusal;
  if (unit) {
    refusal = CellRefusal::Taken;
  } else if (const std::optional<glm::ivec2> cell = gridManager->CellUnder(ray)) {
    refusal = gridManager->RefusalAt(*cell, newUnitData->gridSize, role);
  }
  if (!refusal) return;
  // The player has turned from the cell that held a hologram to this one: Place would build where the
  // player no longer means, so the pick waits for a cell it may take.
  RemoveHologram();
  PlacementRefused.Raise(*refusal, role);
}

void UnitConstructionManager::OnPhaseChange(MatchPhase phase) {
  if (phase == MatchPhase::Combat) {
    HideConstructionUI();
    cardAimUntil = 0;
    raisedCardOwedAPress = false;
  }
  // A build phase starts with nothing picked from the tray, whatever came before it; the hero's first
  // placement, offered as the match opens, waits on.
  if (phase == MatchPhase::Build && newUnitData && !bypassCost) OnPositionCancel();
  selectedUnit = nullptr;
  HideSelectionEffect();
}

void UnitConstructionManager::LeaveTheNextTapToACard() {
  if (MatchContext::Current().phase == MatchPhase::Build) cardAimUntil = Time::Now() + kCardAimSeconds;
}

void UnitConstructionManager::LeaveTheNextTapToARaisedCard() {
  if (MatchContext::Current().phase == MatchPhase::Build) raisedCardOwedAPress = true;
}

std::vector<std::shared_ptr<UnitData>> UnitConstructionManager::GetInitialGuardianData() const {
  return {LoadoutSelector::SelectedGuardians().begin(), LoadoutSelector::SelectedGuardians().end()};
}

bool UnitConstructionManager::CanAfford(const UnitData& unit) const {
  return bypassCost || PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() >= unit.goldCost;
}

void UnitConstructionManager::OnGuardianToBuildPicked(const std::string& assetID, bool isFree) {
  // While the construction is put away nothing can be placed, and a pick would wait unseen for the next
  // phase.
  if (MatchContext::Current().phase != MatchPhase::Build || !Host().IsActive()) return;
  // The player has turned to the tray: the next tap on the grid is meant for it.
  cardAimUntil = 0;
  raisedCardOwedAPress = false;
  // The hologram of an earlier pick must not stand in for this one, whose size and rows may differ.
  if (buildPointMarker) RemoveHologram();
  newUnitData = LoadoutSelector::GetGuardian(assetID);
  bypassCost = isFree;
  if (!newUnitData || !CanAfford(*newUnitData)) return;
  HideSelectionEffect();
  gridManager->DrawCellCenters(newUnitData->gridSize, newUnitData->GetUnitRole());
  if (!isFree) Audio::Play(guardianGridSelectSoundGroup.name);
}

void UnitConstructionManager::RaycastHitConstructionPointMarker(ConstructionPointMarker& dot) {
  if (!newUnitData) return;
  RemoveHologram();
  buildPointMarker = dot;
  CreateHologram(Flat(dot.Position()) + kUp * holoYPos);
  if (bypassCost) return OnPositionConfirm();
  Audio::Play(guardianGridSelectSoundGroup.name);
  UnitPlaced.Raise();
}

void UnitConstructionManager::CreateHologram(Vec3 position) {
  const Handle<GameObject> parent =
      LaneUtility::GetUnitCollection(PrototypeLogic::PlayerMatchData()->LaneID());
  GameObject& hologram = Instantiate(newUnitData->Unit()->Host(),
                                     {.parent = parent, .position = position, .rotation = OwnTeamFacing()});
  hologram.SetName(ConstructionPointMarker::kHologramName);
  hologram.GetComponent<HoloTeleportEffect>()->DestroyNow();
  for (const auto& collider : hologram.GetComponents<Collider>()) collider->SetEnabled(false);
  for (const auto& model : hologram.GetComponentsInChildren<Model>()) model->SetMaterial(holoMaterial);
  for (const auto& decal : hologram.GetComponentsInChildren<Quad>()) decal->Host().SetActive(false);
  holoUnitPositioningMarker = hologram;
}

void UnitConstructionManager::RemoveHologram() {
  buildPointMarker = nullptr;
  if (holoUnitPositioningMarker) std::exchange(holoUnitPositioningMarker, nullptr)->Destroy();
}

std::optional<std::string> UnitConstructionManager::SkinOfPick() const {
  for (const std::string& skin : LoadoutSelector::GetSkinIds()) {
    if (auto id = newUnitData->GetSkinPrefabId(skin)) return id;
  }
  return std::nullopt;
}

void UnitConstructionManager::OnPositionConfirm() {
  if (!buildPointMarker || !newUnitData) return OnPositionCancel();
  const Vec3 position = GroundPointFinder::GetFloorPositionFromPoint(holoUnitPositioningMarker->Position());
  if (!buildPointMarker->BuildUnit(*newUnitData, position, holoUnitPositioningMarker, bypassCost,
                                   SkinOfPick())) {
    RemoveHologram();
    // The hero is offered only once, so its pick stays.
    if (bypassCost) return;
    if (!CanAfford(*newUnitData)) {
      const int price = newUnitData->goldCost;
      OnPositionCancel();
      return PickDropped.Raise(price);
    }
    // Someone stands on the cell: the pick waits for another, and the player is told why.
    gridManager->DrawCellCenters(newUnitData->gridSize, newUnitData->GetUnitRole());
    return PlacementRefused.Raise(CellRefusal::Taken, newUnitData->GetUnitRole());
  }
  Audio::Play(unitSummonSoundGroup.name);
  Audio::Play(spendAurumSoundGroup.name);
  buildPointMarker = nullptr;
  newUnitData = nullptr;
  bypassCost = false;
  HideSelectionEffect();
}

void UnitConstructionManager::OnPositionCancel() {
  RemoveHologram();
  selectedUnit = nullptr;
  newUnitData = nullptr;
  bypassCost = false;
  HideSelectionEffect();
  gridManager->ClearAllMarkers();
}

void UnitConstructionManager::BuildHeroByDefault() {
  const Handle<ConstructionPointMarker> dot = gridManager->DotAt(kDefaultHeroCell);
  if (dot && dot->Host().IsActive()) RaycastHitConstructionPointMarker(*dot);
}

std::optional<UnitConstructionManager::ChainStep> UnitConstructionManager::GetUnitDataAndSlotForUpgrade(
    const UnitInfo& unit) const {
  std::optional<ChainStep> step;
  for (int slot = 0; slot < LoadoutSelector::kGuardianSlots; ++slot) {
    const std::shared_ptr<UnitData>& guardian = LoadoutSelector::SelectedGuardians()[slot];
    if (!guardian) continue;
    ContentManager::Units chain = ContentManager::GetAllGuardianUpgrades(*guardian);
    chain.insert(chain.begin(), guardian);
    std::erase(chain, nullptr);
    const auto found = std::ranges::find(chain, unit.Data().assetID, &UnitData::assetID);
    if (found != chain.end()) step = {slot, found + 1 == chain.end() ? *found : found[1]};
  }
  return step;
}

std::optional<UnitConstructionManager::ChainStep> UnitConstructionManager::OfferFor(
    const UnitInfo& unit) const {
  if (unit.timeTillUpgradable >= Time::Real() || unit.IsHero() ||
      unit.CreatorLaneID() != PrototypeLogic::PlayerMatchData()->LaneID())
    return std::nullopt;
  return GetUnitDataAndSlotForUpgrade(unit);
}

void UnitConstructionManager::Select(UnitInfo& unit) {
  if (unit.timeTillUpgradable >= Time::Real()) return;
  if (unit.IsHero()) return HeroSelected.Raise();
  const std::optional<ChainStep> step = OfferFor(unit);
  if (!step) return;
  selectedUnit = unit;
  UnitSelected.Raise(step->next, step->slot, step->next->assetID != unit.Data().assetID, SaleValue(unit));
  ShowSelectionEffect(unit);
}

void UnitConstructionManager::UpgradeUnit() {
  if (!selectedUnit) return Log::Warning("null object cLicked at UpgradeUnit()");
  const std::vector<std::string>& upgrades = selectedUnit->Data().upgrades;
  const auto upgrade =
      upgrades.empty() ? nullptr : UnitDataStore::Instance()->GetUnitDataByAssetID(upgrades.front());
  if (!upgrade || !CanAfford(*upgrade)) return;

  gridManager->UpgradeUnit(*selectedUnit);
  Instantiate(unitUpgradeEffect,
              {.position = GroundPointFinder::GetFloorPositionFromPoint(selectedUnit->Position())});
  MatchNetworkOperationsFascade::BaseInstance().RegisterMatchUnitUpgraded(*selectedUnit);
  HideSelectionEffect();
  Audio::Play(unitUpgradeSoundGroup.name);
  Audio::Play(spendAurumSoundGroup.name);
}

void UnitConstructionManager::SellSelectedUnit() {
  if (!selectedUnit) return;
  gridManager->UnregisterUnit(*selectedUnit);
  MatchNetworkOperationsFascade::BaseInstance().RegisterMatchUnitSold(*selectedUnit);
  Instantiate(unitSellEffect, {.position = selectedUnit->Position()});
  HideSelectionEffect();
}

void UnitConstructionManager::ShowConstructionUI() {
  Host().SetActive(true);
  HideSelectionEffect();
}

void UnitConstructionManager::HideConstructionUI() {
  OnPositionCancel();
  Host().SetActive(false);
}

void UnitConstructionManager::ShowSelectionEffect(const UnitInfo& unit) {
  HideSelectionEffect();
  GameObject& effect = unit.Data().gridSize > 1 ? *largeSelectionPE : *regularSelectionPE;
  effect.SetPosition(unit.buildPhasePosition);
  effect.SetActive(true);
}

void UnitConstructionManager::HideSelectionEffect() {
  regularSelectionPE->SetActive(false);
  largeSelectionPE->SetActive(false);
}

}  // namespace vorrak
