/*
 * Drives the guardian page by turning widget events into changes to the loadout and then redrawing
 * the page from the factory, the unit data and the loadout. The constructor subscribes to the
 * widgets and fills an empty loadout. Opening the page refreshes the list and passes its first
 * entry to ShowGuardian, which records the guardian on show in selectedGuardian. Tier taps and
 * emptied slots read that id later, so it has to stay the guardian's own id and not a tier's.
 * Changes to the loadout come before the redraw, because the buttons and markers are worked out
 * afresh from it.
 */
#include "ui/collection_store/guardians/guardian_selection_controller.h"

#include <algorithm>

#include "content/player/loadout_selector.h"
#include "content/stores/unit_data_store.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "services/onboarding_progress.h"
#include "skills/casters/skill.h"
#include "ui/collection_store/guardians/guardian_information_view.h"
#include "ui/collection_store/items/item_3d_view.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/items/item_slotter_view.h"
#include "ui/collection_store/items/item_tier_view.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/kit/attribute_utility.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/profile/top_bar_view.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// The position is -1 when no slot is left. The first choice of guardians, AddToLoadout and the
// visibility of the add buttons share this one test, so they agree on when the loadout is full.
bool HasFreeSlot() {
  return LoadoutSelector::GetNextAvailableGuardianPosition() != -1;
}

// Takes its own copy, so the attribute text in the unit data stays as written. Each 'p' becomes a
// percent sign: "15p" turns into "15%", and "10p/20p" into "10%/20%".
std::string Percentages(std::string value) {
  std::ranges::replace(value, 'p', '%');
  return value;
}

}  // namespace

void GuardianSelectionViews::Describe(Type<GuardianSelectionViews>& type) {
  type.Field("infromationView", &GuardianSelectionViews::infromationView)
      .Field("tierViews", &GuardianSelectionViews::tierViews)
      .Field("threeD", &GuardianSelectionViews::threeD)
      .Field("scrollView", &GuardianSelectionViews::scrollView)
      .Field("selectableButtonsView", &GuardianSelectionViews::selectableButtonsView)
      .Field("purchaseButtons", &GuardianSelectionViews::purchaseButtons)
      .Field("guardianCurrencyViews", &GuardianSelectionViews::guardianCurrencyViews)
      .Field("purchasingView", &GuardianSelectionViews::purchasingView)
      .Field("slotter", &GuardianSelectionViews::slotter)
      .Field("availabilityView", &GuardianSelectionViews::availabilityView)
      .Field("guardianPurchasedParty", &GuardianSelectionViews::guardianPurchasedParty);
}

GuardianSelectionController::GuardianSelectionController(GuardianSelectionViews views, ItemFactory& factory,
                                                         UnitDataStore& unitDatastore)
    : factory(factory), guardianSelectionViews(std::move(views)), unitDatastore(unitDatastore) {
  // The constructor's views parameter has been moved from by now, so the widgets are reached
  // through the member. Each handle is tested because a scene may leave a widget out; its event is
  // then not wired and the rest of the page still works.
  const GuardianSelectionViews& v = guardianSelectionViews;
  if (v.tierViews) v.tierViews->ItemSelected.Add(*this, &GuardianSelectionController::OnTierChosen);
  if (v.scrollView) v.scrollView->ItemSelected.Add(*this, &GuardianSelectionController::ShowGuardian);
  if (v.slotter) v.slotter->ItemSelected.Add(*this, &GuardianSelectionController::OnSlotEmptied);
  if (v.infromationView) v.infromationView->Enabled.Add(*this, &GuardianSelectionController::OnPageOpened);
  if (v.purchaseButtons)
    v.purchaseButtons->ItemSelected.Add(*this, &GuardianSelectionController::OpenPurchase);
  if (v.selectableButtonsView)
    v.selectableButtonsView->ItemSelected.Add(*this, &GuardianSelectionController::AddToLoadout);
  if (v.purchasingView)
    v.purchasingView->PurchaseSuccessfull.Add(*this, &GuardianSelectionController::OnPurchased);
  // Needs only the factory, the unit data and the loadout, so it can run before the page has ever
  // been opened. OnPageOpened copies the result into the slotter later.
  ChooseFirstPlayableGuardians();
}

// A player without a single guardian, such as a new account or a guest, goes into battle with the first ones
// they may play, so that a match can start at once; the guardian page changes them.
void GuardianSelectionController::ChooseFirstPlayableGuardians() {
  // Empty slots appear as null entries, so a list of nulls still counts as no guardian, while a
  // single real one ends the method and leaves the player's choice alone.
  if (std::ranges::any_of(LoadoutSelector::SelectedGuardians(),
                          [](const auto& unit) { return unit != nullptr; }))
    return;
  // The temporary vector made by value_or lives as long as the loop, and a missing catalogue list
  // simply gives no rounds.
  for (const ScrollItem& item :
       factory.GetScrollItems(ItemType::Guardian).value_or(std::vector<ScrollItem>{})) {
    // Asked again on each round, since every guardian added takes a slot. With three free slots
    // and a list of owned, locked, free, owned, owned, the first, third and fourth are added and
    // the fifth round returns here.
    if (!HasFreeSlot()) return;
    const Availability availability = factory.GetAvailability(ItemType::Guardian, item.id);
    if (!availability.isOwned && !availability.isFree) continue;
    if (const std::shared_ptr<UnitData> unit = unitDatastore.GetUnitDataByAssetID(item.id))
      LoadoutSelector::AddGuardian(unit, true);
  }
}

// Only fills the purchasing view with the sale. The outcome comes back through PurchaseSuccessfull
// to OnPurchased.
void GuardianSelectionController::OpenPurchase(const std::string& id) {
  if (guardianSelectionViews.purchasingView)
    guardianSelectionViews.purchasingView->Set(factory.GetSale(ItemType::Guardian, id));
}

// Runs each time the information view is enabled. The slotter is filled from the loadout, which
// may have been set by the constructor or before this page existed. RefreshList has to precede the
// last step, because the buttons it makes on the first opening supply the id to show.
void GuardianSelectionController::OnPageOpened() {
  const GuardianSelectionViews& v = guardianSelectionViews;
  if (v.slotter) {
    for (const std::shared_ptr<UnitData>& unit : LoadoutSelector::SelectedGuardians())
      if (unit && !unit->assetID.empty()) v.slotter->Set(factory.GetSlot(ItemType::Guardian, unit->assetID));
  }
  RefreshList();
  if (!buttons.empty() && buttons.front()) ShowGuardian(buttons.front()->ItemID());
}

// Makes the buttons on the first call, then brings the ownership and selection markers of each
// button up to date. The exchange sets buttonsMade while testing it, so later calls reuse the same
// buttons and do not generate a second row.
void GuardianSelectionController::RefreshList() {
  if (!std::exchange(buttonsMade, true) && guardianSelectionViews.scrollView) {
    if (const std::optional<std::vector<ScrollItem>> items = factory.GetScrollItems(ItemType::Guardian))
      buttons = guardianSelectionViews.scrollView->GenerateButtons(*items).value_or(
          std::vector<Handle<ItemButtonView>>{});
  }
  for (const Handle<ItemButtonView>& button : buttons) {
    if (!button) continue;
    if (const Handle<ItemAvailabilityView> own = button->GetComponent<ItemAvailabilityView>())
      own->Set(factory.GetAvailability(ItemType::Guardian, button->ItemID()));
    if (const Handle<ItemSelectedView> marks = button->GetComponent<ItemSelectedView>())
      marks->Set(factory.GetSelectedModel(ItemType::Guardian, button->ItemID()));
  }
}

// Redraws every part of the page that depends on the guardian on show. It is also the way to
// re-evaluate the add button after the loadout changes, which is why OnSlotEmptied calls it with
// the id already selected.
void GuardianSelectionController::ShowGuardian(const std::string& guardianId) {
  const GuardianSelectionViews& v = guardianSelectionViews;
  if (v.threeD) v.threeD->Set(guardianId);
  selectedGuardian = guardianId;
  const std::optional<GuardianInformationModel> information = InformationOf(guardianId);
  // An id known to neither source gives no model, and the information view is then left as it was.
  if (information && v.infromationView) v.infromationView->Set(&*information);
  if (v.tierViews) v.tierViews->Set(factory.GetTiers(ItemType::Guardian, guardianId));
  const bool inLoadout = LoadoutSelector::IsSelected(ItemType::Guardian, guardianId);
  if (v.selectableButtonsView) v.selectableButtonsView->Set(guardianId);
  for (const Handle<NumberView>& price : v.guardianCurrencyViews)
    if (price) price->Set(factory.GetPrice(ItemType::Guardian, guardianId));
  if (v.availabilityView) v.availabilityView->Set(factory.GetAvailability(ItemType::Guardian, guardianId));
  if (v.purchaseButtons) v.purchaseButtons->Set(guardianId);
  // Offered only for a guardian outside the loadout while a slot is free; the onboarding asks for it whatever
  // the loadout holds, so it stays there, and adding a guardian already in the squad changes nothing.
  if (v.selectableButtonsView)
    v.selectableButtonsView->SetActiveAll((!inLoadout && HasFreeSlot()) || Progress::IsOnboardingRunning());
}

// A full loadout ends the method before anything is touched. A guardian already in the squad skips
// the adding and only gets its list markers refreshed, so a repeated tap during the onboarding
// cannot put it in twice.
void GuardianSelectionController::AddToLoadout(const std::string& id) {
  const GuardianSelectionViews& v = guardianSelectionViews;
  if (!HasFreeSlot()) return;
  if (!LoadoutSelector::IsSelected(ItemType::Guardian, id)) {
    if (const std::shared_ptr<UnitData> unit = unitDatastore.GetUnitDataByAssetID(id)) {
      LoadoutSelector::AddGuardian(unit, true);
      if (v.slotter) v.slotter->Set(factory.GetSlot(ItemType::Guardian, id));
    }
    if (v.selectableButtonsView) v.selectableButtonsView->SetActiveAll(false);
  }
  RefreshList();
}

// The guardian on show stays on show, even when another one was taken out. With three full slots
// and a fourth guardian on show, the add button is hidden; emptying a slot makes HasFreeSlot true,
// and ShowGuardian brings the button back. The removal therefore has to come first.
void GuardianSelectionController::OnSlotEmptied(const std::string& id) {
  LoadoutSelector::RemoveGuardian(id);
  if (const std::shared_ptr<UnitData> unit = unitDatastore.GetUnitDataByAssetID(id))
    LoadoutSelector::RemoveSkinsForUnit(*unit);
  ShowGuardian(selectedGuardian);
  RefreshList();
}

// Changes the preview and the stats but not selectedGuardian, so price, purchase and add buttons
// keep referring to the guardian itself. A tier's id stored there would make the next GetTiers
// call ask about the tier.
void GuardianSelectionController::OnTierChosen(const std::string& itemId) {
  const GuardianSelectionViews& v = guardianSelectionViews;
  if (v.threeD) v.threeD->Set(itemId);
  if (!unitDatastore.GetUnitDataByAssetID(selectedGuardian)) return;
  // The tapped id is the fallback. When the tier view's current number is found among the
  // guardian's tiers, that tier's id is used: with tiers 1, 2 and 3 and a current tier of 2, the
  // second entry's itemId is described.
  std::string shown = itemId;
  if (v.tierViews) {
    if (const auto tiers = factory.GetTiers(ItemType::Guardian, selectedGuardian)) {
      const auto found = std::ranges::find(*tiers, v.tierViews->CurrentTier(), &Tier::tierNum);
      if (found != tiers->end()) shown = found->itemId;
    }
  }
  const std::optional<GuardianInformationModel> information = InformationOf(shown);
  if (information && v.infromationView) v.infromationView->Set(&*information);
}

// Sales of other item types are ignored. The list is refreshed first so that its markers show the
// new ownership before the bought guardian is put on show.
void GuardianSelectionController::OnPurchased(const Sale& sale) {
  if (sale.type != ItemType::Guardian) return;
  RefreshList();
  ShowGuardian(sale.itemId);
  // ShowGuardian keeps the add buttons on throughout the onboarding, so a full loadout has to hide
  // them again here.
  if (!HasFreeSlot() && guardianSelectionViews.selectableButtonsView)
    guardianSelectionViews.selectableButtonsView->SetActiveAll(false);
  SetShown(guardianSelectionViews.guardianPurchasedParty, true);
}

std::optional<GuardianInformationModel> GuardianSelectionController::InformationOf(const std::string& id) {
  GuardianInformationModel model;
  // A tier is a unit of its own, which the guardian list does not hold.
  const std::shared_ptr<UnitData> unit = unitDatastore.GetUnitDataByAssetID(id);
  // The catalogue's record is preferred, and the unit's own values fill the model only when there
  // is none, as can happen for a tier. The two sources are not mixed for the basic stats.
  const std::optional<ItemDeets> deets = factory.GetDeets(ItemType::Guardian, id, false);
  if (!deets && !unit) return std::nullopt;
  if (deets) {
    model.guardianName = deets->name;
    model.cost = deets->cost;
    model.hp = deets->baseDefense;
    model.def = deets->maxDefense;
    model.gridSize = deets->gridSpace;
    model.role = deets->role;
    model.roleImg = deets->icon;
    model.range = static_cast<float>(deets->range);
  } else if (unit) {
    model.guardianName = unit->unitName;
    model.cost = unit->goldCost;
    model.hp = unit->MaxHP();
    model.def = unit->defense;
    model.gridSize = unit->gridSize;
    model.role = unit->role;
    model.roleImg = unit->roleSprite;
    // The range comes from the unit's first skill. Without a first skill the model keeps its
    // default range.
    if (!unit->skillData.empty() && unit->skillData.front())
      model.range =
          static_cast<float>(static_cast<int>(unit->skillData.front()->Configuration.MainTargeting.Range));
  }
  // Skills come from the unit data alone. An item known only to the catalogue returns with skills
  // unset, whereas a unit without skills returns an empty list.
  if (!unit) return model;
  model.skills.emplace();
  for (const GuardianSkillData& skill : unit->guardianSkillMetaData) {
    SkillViewModel skillModel{.name = skill.skillName, .description = skill.description};
    for (const GuardianSkillAttribute& attribute : skill.guardianSkillAttributes) {
      // Attributes of type Nothing get no line, though the skill that holds them is still listed
      // with its name and description.
      if (attribute.type == AttributeType::Nothing) continue;
      SkillAttributeViewModel line{.displayName = attribute.displayName,
                                   .value = Percentages(attribute.value)};
      // Without settings for the type, the line keeps its text and goes out with the default icon
      // and colour.
      if (const AttributeSettings* settings = AttributeUtility::GetSettings(attribute.type)) {
        line.icon = settings->icon;
        line.color = settings->textcolor;
      }
      skillModel.attributeModels.push_back(std::move(line));
    }
    model.skills->push_back(std::move(skillModel));
  }
  return model;
}

}  // namespace vorrak
