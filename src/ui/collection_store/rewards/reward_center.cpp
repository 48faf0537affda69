/*
 * Runs the page of unopened rewards, from listing the containers to claiming one. The controller
 * gathers the owned containers from the cached inventory and hands them to the view, which clones
 * a row for each and selects the first. A selection goes back to the controller through a query
 * for the container's contents, and a claim press reaches it as an event. The controller then has
 * the fetcher unlock the container: success brings the inventory up to date and rebuilds the list,
 * failure shows a message.
 */
#include "ui/collection_store/rewards/reward_center.h"

#include <algorithm>

#include "core/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/data/cloud_data_store.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {
namespace {

// Bounds the number of content lines that OnRewardSelected will lay out; a container with more
// shows no contents at all.
constexpr std::size_t kMostContentLines = 5;
constexpr auto kClaimFailedTerm = "Rewards/claim_error";

// Built on the first call and kept, so the filters over the inventory and the catalogue compare
// against one string instead of making a new one per item.
const std::string& RewardClass() {
  static const std::string name(EnumName(ItemType::Reward));
  return name;
}

}  // namespace

VORRAK_TYPE(RewardCenterButtonView);
VORRAK_TYPE(RewardCenterView);

void RewardCenterButtonView::Describe(Type<RewardCenterButtonView>& type) {
  type.Field("rewardName", &RewardCenterButtonView::rewardName)
      .Field("rewardDescription", &RewardCenterButtonView::rewardDescription)
      .Method("Select", &RewardCenterButtonView::Select);
}

void RewardCenterButtonView::SetName(const std::string& name) {
  ShowText(rewardName, name);
}

void RewardCenterButtonView::SetDescription(const std::string& description) {
  ShowText(rewardDescription, description);
}

void RewardCenterView::RewardDisplayView::Describe(Type<RewardDisplayView>& type) {
  type.Field("amountTxt", &RewardDisplayView::amountTxt).Field("iconImg", &RewardDisplayView::iconImg);
}

void RewardCenterView::ContentLayout::Describe(Type<ContentLayout>& type) {
  type.Field("parent", &ContentLayout::parent).Field("slots", &ContentLayout::slots);
}

void RewardCenterView::Describe(Type<RewardCenterView>& type) {
  type.Field("rowTemplate", &RewardCenterView::rowTemplate)
      .Field("noneAvailableGO", &RewardCenterView::noneAvailableGO)
      .Field("claimBtn", &RewardCenterView::claimBtn)
      .Field("claimButton", &RewardCenterView::claimButton)
      .Field("layouts", &RewardCenterView::layouts)
      .Field("RewardUnlocking", &RewardCenterView::RewardUnlocking)
      .Field("RewardUnlocked", &RewardCenterView::RewardUnlocked)
      .Field("RewardUnlockFailed", &RewardCenterView::RewardUnlockFailed)
      .Method("ClaimButtonPressed", &RewardCenterView::ClaimButtonPressed);
}

// Destroys each row's whole object, not only its component. The template is never put in buttons,
// so it survives for the next fill.
void RewardCenterView::ClearButtons() {
  for (const Handle<RewardCenterButtonView>& button : buttons) {
    if (button) button->Host().Destroy();
  }
  buttons.clear();
}

// Replaces the whole list on each call, and with at least one reward ends with the first row
// selected, whatever was selected before.
void RewardCenterView::SetRewards(const std::vector<RewardInfo>& rewards) {
  ClearButtons();
  if (rewards.empty()) {
    SetShown(noneAvailableGO, true);
    // With nothing to claim there is no claim to offer, not even a greyed one.
    if (claimBtn) {
      claimBtn->SetInteractable(false);
      claimBtn->Host().SetActive(false);
    }
    SetAllInactive();
    return;
  }
  SetShown(noneAvailableGO, false);
  if (claimBtn) claimBtn->Host().SetActive(true);
  // Leaving here also keeps the selection at the end from calling front() on an empty list.
  if (!rowTemplate) return;
  for (const RewardInfo& reward : rewards) {
    GameObject& row = Instantiate(rowTemplate->Host(), {.parent = rowTemplate->Host().Parent()});
    row.SetName(reward.id);
    // The template is hidden, so its clone has to be switched on.
    row.SetActive(true);
    Handle<RewardCenterButtonView> button = row.GetComponent<RewardCenterButtonView>();
    // Select raises this id, so it must be set before the row can be selected.
    button->SetId(reward.id);
    button->SetName(reward.name);
    button->SetDescription(reward.description);
    Log::Message("Reward Info Set. {}", reward.id);
    button->Selected.Add(*this, &RewardCenterView::OnRewardSelected);
    buttons.push_back(std::move(button));
  }
  // Goes the same way as a press on the row: the Selected event reaches OnRewardSelected, which
  // fills in the contents and enables the claim. The rows must be subscribed by then. The list
  // cannot be empty here, because the empty case returned earlier.
  buttons.front()->Select();
}

void RewardCenterView::OnRewardSelected(const std::string& id) {
  currentId = id;
  SetClaimButtonInteractability(true);
  const std::optional<std::vector<RewardDescription>> contents = GetRewardsDescription.Ask(id);
  // No answer at all leaves the layouts as they were, whereas an empty list goes on and hides
  // them.
  if (!contents) return;
  SetAllInactive();
  const std::size_t lines = contents->size();
  // Layouts are indexed by line count less one: three lines use layouts[2]. Zero must be refused
  // before the subtraction, since the count is unsigned and would wrap round. Zero or six lines
  // leave every layout hidden, though the claim stays enabled.
  if (lines < 1 || lines > kMostContentLines || lines > layouts.size()) return;
  const ContentLayout& layout = layouts[lines - 1];
  SetShown(layout.parent, true);
  // Lines beyond the slots that the layout really has are dropped.
  for (std::size_t i = 0; i < lines && i < layout.slots.size(); ++i) Bind((*contents)[i], layout.slots[i]);
}

void RewardCenterView::ClaimButtonPressed() {
  // The id is empty until a row has been selected; the controller ignores an empty one.
  OnClaimButtonPressed.Raise(currentId);
}

void RewardCenterView::SetClaimButtonInteractability(bool isInteractable) {
  if (claimBtn) claimBtn->SetInteractable(isInteractable);
  if (claimButton) claimButton->SetInteractable(isInteractable);
}

void RewardCenterView::Bind(const RewardDescription& description, const RewardDisplayView& slot) {
  ShowNumber(slot.amountTxt, description.amount);
  ShowSprite(slot.iconImg, description.icon);
}

void RewardCenterView::SetAllInactive() {
  for (const ContentLayout& layout : layouts) SetShown(layout.parent, false);
}

RewardCenterController::RewardCenterController(RewardCenterView& page, ItemSpriteLookup sprites)
    : view(page), itemSprites(std::move(sprites)) {
  // Both hooks go in before the first UpdateView, because filling the list selects a row at once
  // and that asks for its description.
  page.GetRewardsDescription.Set(*this, &RewardCenterController::GetDescription);
  page.OnClaimButtonPressed.Add(*this, &RewardCenterController::OnClaimButtonPressed);
  UpdateView();
}

void RewardCenterController::UpdateView() {
  const Handle<CloudDataStore>& cache = Service::CloudData();
  if (!cache || !view) return;
  std::vector<std::shared_ptr<InventoryItem>> owned;
  std::ranges::copy_if(
      cache->InventoryItems, std::back_inserter(owned),
      [](const std::shared_ptr<InventoryItem>& item) { return item->itemClass == RewardClass(); });
  // Oldest first; containers with equal dates keep their order in the inventory.
  std::ranges::stable_sort(owned, {}, &InventoryItem::grantedDate);
  std::vector<RewardInfo> rewards;
  // Each inventory entry gets a row of its own, so two containers with the same id appear twice.
  for (const std::shared_ptr<InventoryItem>& item : owned) {
    // A container that the catalogue does not know is listed by its id.
    const std::optional<CatalogItem> entry = FindCatalogItem(item->id);
    rewards.push_back({.id = item->id,
                       .name = entry ? ItemName(*entry) : item->id,
                       .description = entry ? ItemDescription(*entry) : std::string()});
  }
  view->SetRewards(rewards);
}

std::vector<RewardDescription> RewardCenterController::GetDescription(const std::string& id) const {
  const Handle<CloudDataStore>& cache = Service::CloudData();
  if (!cache) return {};
  // An entry must be of the reward class and bundle something to count, so one with the right id
  // but no bundled items is passed over.
  const auto container = std::ranges::find_if(cache->CatalogItems, [&](const CatalogItem& item) {
    return item.itemClass == RewardClass() && !item.bundledItems.empty() && item.id == id;
  });
  if (container == cache->CatalogItems.end()) return {};
  std::vector<RewardDescription> contents;
  for (const std::string& bundled : container->bundledItems) {
    const std::optional<CatalogItem> item = FindCatalogItem(bundled);
    // Bundled ids that the catalogue lacks are left out, so the view may choose a layout for fewer
    // lines than the container bundles. An id bundled twice gives two lines.
    if (!item) continue;
    // An amount of 0 is shown as 1; larger amounts are kept.
    contents.push_back({.amount = std::max(item->amount, 1),
                        .icon = itemSprites ? itemSprites(item->itemClass, item->id) : Sprite{}});
  }
  return contents;
}

void RewardCenterController::OnClaimButtonPressed(const std::string& id) {
  if (id.empty() || !view) return;
  const Handle<ICloudDataFetcher>& fetcher = Service::CloudDataFetcher();
  if (!fetcher) return;
  // Raised ahead of the request, so the unlocking look has begun before either callback can end
  // it.
  view->UnlockingReward();
  // The lambda keeps its own copy of the id, since the parameter is only a reference held for this
  // call, and OnUnlocked needs it to name the container that was opened.
  fetcher->UnlockContainer(
      id, {*this, [this, id](const std::vector<InventoryItem>& items) { OnUnlocked(id, items); }},
      {*this, &RewardCenterController::OnFailed});
}

void RewardCenterController::OnUnlocked(const std::string& id, const std::vector<InventoryItem>& items) {
  // The reveal counts each card's copies on top of those cached, so it goes before the granted items are
  // merged into the cache.
  std::vector<InventoryItem> cards;
  const std::string cardClass(EnumName(ItemType::Card));
  std::ranges::copy_if(items, std::back_inserter(cards),
                       [&](const InventoryItem& item) { return item.itemClass == cardClass; });
  if (!cards.empty()) CardsAwarded.Raise(ReceiveCards(cards), id);
  if (const Handle<UserRewards>& rewards = Service::UserRewards()) {
    // The service is given both the container and its items. Only when there is no such service is
    // the cache changed directly, by taking the container out and merging the items in.
    rewards->ParseReward(id, items);
  } else if (const Handle<CloudDataStore>& cache = Service::CloudData()) {
    cache->SubstractInventoryItem(id);
    cache->UpdateInventory(items);
  }
  const std::string boosterClass(EnumName(ItemType::BoosterPack));
  // Raised once however many packs were granted, and after the items have been handed over for
  // merging.
  if (std::ranges::any_of(items, [&](const InventoryItem& item) { return item.itemClass == boosterClass; }))
    BoosterPackAwarded.Raise();
  // Reads the cached inventory again, so it has to follow the changes above. The rebuilt list also
  // moves the selection to its first row.
  UpdateView();
  if (view) view->UnlockedReward();
}

// The backend's own words are for the log; the player is told, in their language, that the reward is
// still theirs.
void RewardCenterController::OnFailed(const std::string& error) {
  Log::Warning("The reward could not be opened: {}", error);
  // The list and the cache are left alone, so the same container stays selected and can be claimed
  // again.
  if (view) view->UnlockFailed(kClaimFailedTerm);
}

}  // namespace vorrak
