/*
 * Shows the loadout's guardians with their prices and ties the buttons around them to unit
 * construction. The view holds the widgets and turns presses into events; the controller
 * subscribes to the view, the gold and the construction, and answers the view's two queries from
 * the player's gold and the pending pick. What construction reports, such as a selection, a
 * placement or a refusal, comes back as calls on the view. The prompt to press Place and the
 * passing notices share isAwaitingPlace: a notice hides the prompt, and its routine restores it
 * only while that flag holds. A separate small component slides its object to a destination.
 */
#include "client_match/hud/guardian_picker.h"

#include "client_match/construction/construction_grid_manager.h"
#include "client_match/construction/unit_construction_manager.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "content/player/loadout_selector.h"
#include "content/stores/data_stores.h"
#include "content/stores/unit_data_store.h"
#include "core/loc.h"
#include "engine/engine.h"
#include "engine/enum_names.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "services/service.h"
#include "ui/kit/tier_images.h"
#include "units/match_context.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

constexpr int kUntieredTier = 4;
constexpr float kSlideRate = 5;

// Gives an empty sprite while the data stores are absent, so a record can still be built without
// them.
Sprite SecondarySpriteOf(const std::string& assetID) {
  const Handle<DataStores>& stores = Service::DataStores();
  return stores ? stores->Units().GetSecondarySpriteByAssetID(assetID) : Sprite{};
}

}  // namespace

VORRAK_TYPE(GuardianPickerView);
VORRAK_TYPE(UnitSelectionSpriteButton);

// The sale value set here is worked out from the unit's data; OnUnitSelected replaces it with the
// one that construction reports. A unit without upgrades counts as the last of its line.
GuardianPickerTier GuardianPickerTier::From(const UnitData& unit) {
  return {.id = unit.assetID,
          .name = unit.unitName,
          .tier = unit.tier,
          .sprite = SecondarySpriteOf(unit.assetID),
          .goldCost = unit.goldCost,
          .saleValue = ContentManager::GetTotalGuardianGoldCostCountingUpgrades(unit),
          .isLastTier = unit.upgrades.empty()};
}

void GuardianPickerView::SelectionState::Describe(Type<SelectionState>& type) {
  type.Field("image", &SelectionState::image)
      .Field("cost", &SelectionState::cost)
      .Field("tierImages", &SelectionState::tierImages)
      .Field("chosen", &SelectionState::chosen);
}

void GuardianPickerView::GameEvents::Describe(Type<GameEvents>& type) {
  type.Field("GuardianPlaced", &GameEvents::GuardianPlaced)
      .Field("GuardianSelectedForUpgrade", &GameEvents::GuardianSelectedForUpgrade)
      .Field("BuildPhase", &GameEvents::BuildPhase)
      .Field("CombatPhase", &GameEvents::CombatPhase);
}

void GuardianPickerView::Describe(Type<GuardianPickerView>& type) {
  using Self = GuardianPickerView;
  type.Field("guardian1", &Self::guardian1)
      .Field("guardian2", &Self::guardian2)
      .Field("guardian3", &Self::guardian3)
      .Field("gameEvents", &Self::gameEvents)
      .Field("upgradeButton", &Self::upgradeButton)
      .Field("upgradeLabel", &Self::upgradeLabel)
      .Field("highestTier", &Self::highestTier)
      .Field("shortOfGold", &Self::shortOfGold)
      .Field("shortOfGoldLabel", &Self::shortOfGoldLabel)
      .Field("placementRefused", &Self::placementRefused)
      .Field("placementRefusedLabel", &Self::placementRefusedLabel)
      .Field("placePrompt", &Self::placePrompt)
      .Field("shortOfGoldSeconds", &Self::shortOfGoldSeconds)
      .Field("affordableColor", &Self::affordableColor)
      .Field("unaffordableColor", &Self::unaffordableColor)
      .Method("OnGuardianButtonClick", &Self::OnGuardianButtonClick)
      .Method("OnGuardianButtonRefused", &Self::OnGuardianButtonRefused)
      .Method("OnAcceptButtonClick", &Self::OnAcceptButtonClick)
      .Method("OnPlacementCancelButtonClick", &Self::OnPlacementCancelButtonClick)
      .Method("OnUpgradeButtonClick", &Self::OnUpgradeButtonClick)
      .Method("OnSellButtonClick", &Self::OnSellButtonClick)
      .Method("OnUpgradeCancelButtonClick", &Self::OnUpgradeCancelButtonClick)
      .Method("ShowBuildPhaseView", &Self::ShowBuildPhaseView)
      .Method("ShowCombatPhaseView", &Self::ShowCombatPhaseView);
}

// A query that nobody answers counts as unavailable, so a tap before the controller is bound
// raises nothing.
void GuardianPickerView::OnGuardianButtonClick(int slot) {
  if (GetGuardianAvailabilityForSlot.Ask(slot).value_or(false)) GuardianButtonClicked.Raise(slot);
}

void GuardianPickerView::OnGuardianButtonRefused(int slot) {
  // The range test must come before Panel, which gives the third panel for any number other than 1
  // and 2, and before the index into guardians below.
  if (slot < 1 || slot > kSlots || !placementRefused || !Panel(slot).image) return;
  const Handle<Button> button = Panel(slot).image->Host().GetComponentInParent<Button>();
  // A tile refused for another reason than the gold, such as a tray that has just come and takes no tap yet,
  // says nothing: that tap was meant for what stood there before.
  if (!button || button->interactable) return;
  const Handle<CanvasGroup> group = button->Host().GetComponentInParent<CanvasGroup>();
  // A group that takes no input means the whole tray is closed, not that the price is too high. No
  // answer counts as available here, the reverse of OnGuardianButtonClick, so that the shortage is
  // announced only on a definite no.
  if ((group && !group->interactable) || GetGuardianAvailabilityForSlot.Ask(slot).value_or(true)) return;
  ShowNotice(*placementRefused, placementRefusedLabel,
             Replace(Loc::Get("Match/short_of_gold"), "*", std::to_string(guardians[slot - 1].goldCost)));
}

void GuardianPickerView::SetGuardianLoadout(const std::array<GuardianPickerTier, kSlots>& loadout) {
  // Kept as well as shown, because OnGuardianButtonRefused reads the price from this copy.
  guardians = loadout;
  for (int slot = 1; slot <= kSlots; ++slot) SetGuardianPanel(Panel(slot), guardians[slot - 1]);
}

void GuardianPickerView::SetGuardianPanel(SelectionState& panel, const GuardianPickerTier& guardian) {
  if (panel.cost) panel.cost->SetText(std::to_string(guardian.goldCost));
  if (panel.image) panel.image->SetSprite(guardian.sprite);
  if (panel.tierImages) SetTier(*panel.tierImages, guardian.tier);
}

void GuardianPickerView::SetTier(TierImages& images, int tier) {
  // Hiding all the pictures first clears the tier of the guardian shown before, also when the new
  // one has no picture of its own.
  images.HideAll();
  if (tier != kUntieredTier) images.ShowTier(tier);
}

void GuardianPickerView::UpdateGuardianAvailability() {
  // The answers below are dereferenced without a check, so an unbound query has to end the call
  // here.
  if (!GetGuardianAvailabilityForSlot) return;
  for (int slot = 1; slot <= kSlots; ++slot) {
    SetPriceColor(Panel(slot), *GetGuardianAvailabilityForSlot.Ask(slot));
  }
}

// Sets the button's interactable flag along with the colour; OnGuardianButtonRefused later reads
// that flag to tell a tile that cannot be paid for from one that can.
void GuardianPickerView::SetPriceColor(SelectionState& panel, bool isAvailable) {
  if (panel.cost) panel.cost->color = isAvailable ? affordableColor : unaffordableColor;
  if (!panel.image) return;
  // The button is the tile that holds the picture.
  if (const Handle<Button> button = panel.image->Host().GetComponentInParent<Button>())
    button->SetInteractable(isAvailable);
}

void GuardianPickerView::OnAcceptButtonClick() {
  // The prompt and the notices go before the event is raised, so a notice that a listener puts up
  // in response is not wiped out again.
  EndPlacePrompt();
  EndNotices();
  RaiseIfHeard(ConfirmClicked);
}

void GuardianPickerView::OnPlacementCancelButtonClick() {
  // Clearing the flag also keeps a notice that is still counting down from bringing the prompt
  // back after the cancel.
  EndPlacePrompt();
  RaiseIfHeard(CancelPlacementClicked);
}

void GuardianPickerView::ShowBuildPhaseView() {
  // The prompt ends even while the tray may not show yet; only the scene event is held back by
  // canShowGuardians.
  EndPlacePrompt();
  if (canShowGuardians) gameEvents.BuildPhase.Raise();
}

void GuardianPickerView::ShowCombatPhaseView() {
  // Read before EndPlacePrompt clears it, since the notice below depends on whether a guardian was
  // still waiting for Place.
  const bool wasAwaitingPlace = isAwaitingPlace;
  EndPlacePrompt();
  if (canShowGuardians) gameEvents.CombatPhase.Raise();
  // The phase has ended under the player's finger, and the guardian that stood on its cell is gone with it.
  if (wasAwaitingPlace && placementRefused)
    ShowNotice(*placementRefused, placementRefusedLabel, Loc::Get("Match/place_too_late"));
}

void GuardianPickerView::CloseGuardianPlacementView() {
  gameEvents.GuardianPlaced.Raise();
  // Without a prompt the flag stays false, and so ShowCombatPhaseView will not report a placement
  // that came too late.
  if (!placePrompt) return;
  isAwaitingPlace = true;
  // A refusal said a moment ago in the same place gives way to the next step.
  if (placementRefused) placementRefused->SetActive(false);
  placePrompt->SetActive(true);
}

void GuardianPickerView::EndPlacePrompt() {
  isAwaitingPlace = false;
  if (placePrompt) placePrompt->SetActive(false);
}

void GuardianPickerView::ShowGuardianUpgradeView(const GuardianPickerTier& next, int, bool isUpgrade,
                                                 int gold) {
  EndPlacePrompt();
  // Must be set before UpdateUpgradeOffer runs, which compares the gold with it. An empty price
  // stands for the end of the line.
  upgradePrice = isUpgrade ? std::optional(next.goldCost) : std::nullopt;
  if (upgradeLabel) {
    upgradeLabel->SetText(upgradePrice
                              ? Replace(Loc::Get("Match/upgrade_for"), "*", std::to_string(*upgradePrice))
                              : Loc::Get("Match/upgrade"));
  }
  // The label and the button trade places only if there is a label to show. Otherwise the button
  // stays as it was, and UpdateUpgradeOffer makes it refuse presses when there is no price.
  if (highestTier) {
    highestTier->SetActive(!upgradePrice);
    if (upgradeButton) upgradeButton->Host().SetActive(upgradePrice.has_value());
  }
  UpdateUpgradeOffer(gold);
  gameEvents.GuardianSelectedForUpgrade.Raise();
}

// Exact gold is enough: for a price of 120, 119 gold turns the button off and 120 turns it on.
// With no upgrade on offer it stays off whatever the gold.
void GuardianPickerView::UpdateUpgradeOffer(int gold) {
  // A press that the gold cannot pay for would close the offer as if the guardian had been upgraded.
  if (upgradeButton) upgradeButton->SetInteractable(upgradePrice && gold >= *upgradePrice);
}

void GuardianPickerView::ShowShortOfGold(int price) {
  // Brings the tiles into line with the gold first, so they agree with the notice, and does so
  // even when there is no band to speak on.
  UpdateGuardianAvailability();
  if (shortOfGold)
    ShowNotice(*shortOfGold, shortOfGoldLabel,
               Replace(Loc::Get("Match/short_of_gold"), "*", std::to_string(price)));
}

void GuardianPickerView::ShowBuildDropped() {
  if (placementRefused) ShowNotice(*placementRefused, placementRefusedLabel, Loc::Get("Match/build_dropped"));
}

void GuardianPickerView::ShowPlacementRefused(CellRefusal refusal, UnitRole role) {
  if (!placementRefused) return;
  // The reason used for any refusal other than Taken and Row. The role matters to Row alone, where
  // its enum name completes the text's key.
  std::string term = "Match/cell_no_room";
  if (refusal == CellRefusal::Taken) term = "Match/cell_taken";
  if (refusal == CellRefusal::Row) term = fmt::format("Match/rows_of_{}", EnumName(role));
  ShowNotice(*placementRefused, placementRefusedLabel, Loc::Get(term));
}

// Stopping the routine also drops its task of restoring the prompt, so a caller should have ended
// the prompt first, as both callers in this file do.
void GuardianPickerView::EndNotices() {
  noticeHiding.Stop();
  for (const Handle<GameObject>& band : {shortOfGold, placementRefused}) {
    if (band) band->SetActive(false);
  }
}

// Leaves isAwaitingPlace untouched while it hides the prompt; that is how HideNoticeLater knows
// whether to show the prompt again.
void GuardianPickerView::ShowNotice(GameObject& band, const Handle<Text>& label, const std::string& words) {
  for (const Handle<GameObject>& other : {shortOfGold, placementRefused}) {
    if (other && other.Get() != &band) other->SetActive(false);
  }
  if (label) label->SetText(words);
  // The refusal stands where the prompt to press Place does, and takes its place a moment.
  if (placePrompt) placePrompt->SetActive(false);
  band.SetActive(true);
  // The older countdown has to stop, or it would cut the new notice short. With 12 seconds a
  // notice, one shown at second 8 after another at second 0 stands until 20, not 12.
  noticeHiding.Stop();
  noticeHiding = StartRoutine(HideNoticeLater(band));
}

// Takes the handle by value because the routine outlives the call that started it, and tests it
// after the wait in case the band is gone by then.
Task GuardianPickerView::HideNoticeLater(Handle<GameObject> band) {
  co_await Seconds(shortOfGoldSeconds);
  if (band) band->SetActive(false);
  if (isAwaitingPlace && placePrompt) placePrompt->SetActive(true);
}

void GuardianPickerView::Update() {
  // Slots count from 1, so the 0 that stands for no pick matches no tile and clears every mark.
  // The marks are switched only when they differ from what is wanted.
  const int picked = GetPickedSlot.Ask().value_or(0);
  for (int slot = 1; slot <= kSlots; ++slot) {
    const Handle<GameObject>& chosen = Panel(slot).chosen;
    if (chosen && chosen->IsActiveSelf() != (slot == picked)) chosen->SetActive(slot == picked);
  }
}

void GuardianPickerView::OnDestroy() {
  for (GuardianPickerTier& guardian : guardians) guardian.sprite = {};
}

// The parameter hides the member of the same name, so the lambdas, which capture just `this`,
// reach the view through this->view.
GuardianPickerController::GuardianPickerController(UnitConstructionManager& construction,
                                                   PrototypeLogic& model, GuardianPickerView& view)
    : unitConstructor(construction), view(view) {
  view.GetGuardianAvailabilityForSlot.Set(*this, &GuardianPickerController::OnGetGuardianAvailabilityForSlot);
  view.GetPickedSlot.Set(*this, &GuardianPickerController::PickedSlot);
  view.GuardianButtonClicked.Add(*this, &GuardianPickerController::OnGuardianButtonClicked);
  view.SoldClicked.Add(*this, [this] { unitConstructor->SellSelectedUnit(); });
  view.CancelPlacementClicked.Add(*this, [this] { unitConstructor->OnPositionCancel(); });
  view.ConfirmClicked.Add(*this, [this] { unitConstructor->OnPositionConfirm(); });
  view.UpgradeClicked.Add(*this, [this] { unitConstructor->UpgradeUnit(); });
  view.CancelUpgradeClicked.Add(*this, [this] { unitConstructor->HideSelectionEffect(); });
  // Both the tiles and an open upgrade offer depend on the gold, so each change refreshes the two
  // of them.
  model.GoldChanged.Add(*this, [this] {
    this->view->UpdateGuardianAvailability();
    if (const Player* player = PrototypeLogic::PlayerMatchData())
      this->view->UpdateUpgradeOffer(player->CurrentGoldAcquired());
  });
  construction.UnitSelected.Add(*this, &GuardianPickerController::OnUnitSelected);
  construction.UnitPlaced.Add(*this, [this] { this->view->CloseGuardianPlacementView(); });
  // A pick that the gold no longer pays for is cancelled, and its confirmation with it.
  construction.PickDropped.Add(*this, [this](int price) {
    // Comes before the notice, because it clears isAwaitingPlace; otherwise the notice's routine
    // would bring back the prompt for a pick that no longer exists.
    this->view->ShowBuildPhaseView();
    this->view->ShowShortOfGold(price);
  });
  construction.BuildDropped.Add(*this, [this] { this->view->ShowBuildDropped(); });
  // A refused cell leaves no hologram behind, so nothing waits for Place.
  construction.PlacementRefused.Add(*this, [this](CellRefusal refusal, UnitRole role) {
    this->view->ShowBuildPhaseView();
    this->view->ShowPlacementRefused(refusal, role);
  });
  LoadUnits();
  // The tray stays hidden until the hero stands, so that no click replaces the hero's pick; then it comes.
  model.HeroUnitPlaced.Add(*this, [this] {
    // The permission has to come first, or ShowBuildPhaseView would hold its event back. Outside
    // the build phase only the permission is given, and the next phase call shows the tray.
    this->view->AllowViewToActivate();
    if (MatchContext::Current().phase == MatchPhase::Build) this->view->ShowBuildPhaseView();
  });
}

// A slot without a unit, because the list is short or holds a null, keeps the default record: no
// id, an empty sprite and a cost of 0.
void GuardianPickerController::LoadUnits() {
  std::array<GuardianPickerTier, GuardianPickerView::kSlots> loadout;
  const std::vector<std::shared_ptr<UnitData>> units = unitConstructor->GetInitialGuardianData();
  for (std::size_t i = 0; i < loadout.size() && i < units.size(); ++i) {
    if (units[i]) loadout[i] = GuardianPickerTier::From(*units[i]);
  }
  view->SetGuardianLoadout(loadout);
}

// Gold equal to the cost is enough. The slot is checked before it is used as an index, and an
// empty slot or a missing player record answers no.
bool GuardianPickerController::OnGetGuardianAvailabilityForSlot(int slot) const {
  const Player* player = PrototypeLogic::PlayerMatchData();
  if (!player || slot < 1 || slot > GuardianPickerView::kSlots) return false;
  const std::shared_ptr<UnitData>& guardian = LoadoutSelector::SelectedGuardians()[slot - 1];
  return guardian && player->CurrentGoldAcquired() >= guardian->goldCost;
}

// Relies on the view raising the event only after the availability query has said yes, which rules
// out a bad slot and an empty one. Anything else that raises it must keep to that, since the
// guardian is used here unchecked.
void GuardianPickerController::OnGuardianButtonClicked(int slot) {
  const std::shared_ptr<UnitData>& guardian = LoadoutSelector::SelectedGuardians()[slot - 1];
  // A second tap on the guardian that is picked puts it back.
  const std::shared_ptr<UnitData> picked = unitConstructor->PendingPick();
  // Settled before the cancel below, from a pointer held here, so that whatever the cancel does to
  // the pending pick cannot change the answer.
  const bool putsBack = picked && picked->assetID == guardian->assetID;
  // The choices for a guardian tapped before, or for a placement begun before, go with it, and so does
  // what was said about them.
  view->ShowBuildPhaseView();
  view->EndNotices();
  unitConstructor->OnPositionCancel();
  if (!putsBack) unitConstructor->OnGuardianToBuildPicked(guardian->assetID, false);
}

// Matches by asset id, so a picked unit that is not in the loadout gives 0, and of two equal
// guardians the first slot wins.
int GuardianPickerController::PickedSlot() const {
  const std::shared_ptr<UnitData> picked = unitConstructor ? unitConstructor->PendingPick() : nullptr;
  if (!picked) return 0;
  for (int slot = 1; slot <= GuardianPickerView::kSlots; ++slot) {
    const std::shared_ptr<UnitData>& guardian = LoadoutSelector::SelectedGuardians()[slot - 1];
    if (guardian && guardian->assetID == picked->assetID) return slot;
  }
  return 0;
}

void GuardianPickerController::OnUnitSelected(const std::shared_ptr<UnitData>& next, int slot, bool isUpgrade,
                                              int saleValue) {
  // The record describes the next step of the line, while its sale value is the one reported for
  // the selected guardian. The slot arrives counted from 0 and is passed on counted from 1.
  // Without a player record the gold counts as 0.
  GuardianPickerTier record = GuardianPickerTier::From(*next);
  record.saleValue = saleValue;
  const Player* player = PrototypeLogic::PlayerMatchData();
  view->ShowGuardianUpgradeView(record, slot + 1, isUpgrade, player ? player->CurrentGoldAcquired() : 0);
}

void UnitSelectionSpriteButton::Describe(Type<UnitSelectionSpriteButton>& type) {
  type.Field("destination", &UnitSelectionSpriteButton::destination);
}

void UnitSelectionSpriteButton::Update() {
  if (progress >= 1) return;
  // At 60 frames a second each frame adds 5/60, so the slide takes about 12 frames. Capping at 1
  // makes the last step land exactly on the destination, after which the position is left alone.
  progress = std::min(1.0f, progress + Time::Delta() * kSlideRate);
  Host().SetPosition(glm::mix(origin, destination, progress));
}

}  // namespace vorrak
