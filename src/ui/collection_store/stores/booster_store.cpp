/*
 * Sells and opens booster packs on the store page. Button presses rise through
 * BoosterPacksStoreView to BoosterPacksStoreController, which either offers the pack for sale or
 * unlocks one that the player already holds. An unlock is asynchronous: the backend's answer
 * reaches Unlocked or FailedToUnlock, and each of them ends the busy state. On success the items
 * are merged into card counts and passed to the booster show before the inventory is refreshed.
 * The buttons are filled again whenever the inventory changes.
 */
#include "ui/collection_store/stores/booster_store.h"

#include <algorithm>

#include <fmt/chrono.h>

#include "content/settings/rewards_settings.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/data/cloud_data_store.h"
#include "services/rewards/booster_pack_timer_tracker.h"
#include "services/rewards/rewards_handler.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "skills/cards/card_group.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/collection_store/stores/booster_show.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {

namespace {

constexpr std::string_view kContainerSuffix = "_container";
// The presence of this key in the user data is what stops a second stamp, so renaming it would
// stamp players again who already have one.
constexpr std::string_view kFirstRareCardKey = "FirstEpicCard";
constexpr std::string_view kOpeningErrorTerm = "DialogMessages/booster_opening_error";

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one is found at every
// position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

// Can be applied to its own result: "gold" gives "gold_container", which then comes back
// unchanged.
std::string BoosterContainerId(const std::string& packId) {
  return Contains(packId, kContainerSuffix) ? packId : packId + std::string(kContainerSuffix);
}

// Records the time of the player's first rare card, once. It does nothing when the key is already
// there, the card has another rarity or a needed store is absent.
void StampFirstRareCard(const std::string& cardId) {
  Handle<CloudDataStore> cache = Service::CloudData();
  if (!cache || cache->UserData.contains(std::string(kFirstRareCardKey))) return;
  Handle<CardSkillDataStore> cards = CardSkillDataStore::Instance();
  if (!cards || cards->GetRarityByCardGroupID(cardId) != CardRarity::Rare) return;
  // Cut to whole seconds, because fmt would otherwise print the fraction with %S.
  const auto now = std::chrono::floor<std::chrono::seconds>(Time::UtcNow());
  const TextMap stamp{{std::string(kFirstRareCardKey), fmt::format("{:%Y-%m-%d %H:%M:%S}Z", now)}};
  // The cache is updated without waiting for the backend, whose answer is merely logged.
  cache->UpdateUserData(stamp);
  if (Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher()) {
    fetcher->UpdatePlayerData(
        stamp, {*cache, [](const std::string& result) { LogInfo("Finished Succecsffully: {}", result); }},
        true);
  }
}

// Merges the items into one entry per card, in order of first appearance: a with 2, b with 1 and a
// with 3 give a 5, b 1. The show relies on this, as it makes one reveal and one inventory change
// per entry.
CardCounts ReceiveCards(const std::vector<InventoryItem>& items) {
  CardCounts cards;
  for (const InventoryItem& item : items) {
    // A card that comes twice in one pack counts all its copies.
    auto entry = std::ranges::find(cards, item.id, &std::pair<std::string, int>::first);
    if (entry == cards.end()) {
      cards.emplace_back(item.id, item.incrementedCount);
    } else {
      entry->second += item.incrementedCount;
    }
    StampFirstRareCard(item.id);
  }
  return cards;
}

VORRAK_TYPE(BoosterPackButton);

void BoosterPackButton::Describe(Type<BoosterPackButton>& type) {
  type.Field("priceTxt", &BoosterPackButton::priceTxt)
      .Field("nameTxt", &BoosterPackButton::nameTxt)
      .Field("descriptionTxt", &BoosterPackButton::descriptionTxt)
      .Field("ammountTxt", &BoosterPackButton::ammountTxt)
      .Field("numberView", &BoosterPackButton::numberView)
      .Field("priceParent", &BoosterPackButton::priceParent)
      .Field("id", &BoosterPackButton::id)
      .Method("ButtonClicked", &BoosterPackButton::ButtonClicked)
      .Method("OnRewardButtonClick", &BoosterPackButton::OnRewardButtonClick);
}

// An empty name or price, or an amount below 1, means "not given" and leaves the text as it is.
// The store's models use this for the name and the amount.
void BoosterPackButton::Set(const BoosterPackButtonModel& model) {
  SetId(model.id);
  if (!model.name.empty()) SetName(model.name);
  if (!model.price.empty()) SetPrice(model.price);
  if (model.ammount > 0) SetCardAmount(model.ammount);
  SetPriceState(!model.hasReward);
  // Comes after SetPriceState, which also switches the number view, so the count has the last
  // word: at 0 the number stays hidden.
  SetNumberView(model.rewardCount);
}

// Writes two texts, so it replaces any description set earlier: 5 gives "x5" and "5 Battle Cards."
void BoosterPackButton::SetCardAmount(int amount) {
  ShowText(ammountTxt, "x" + std::to_string(amount));
  SetDescription(std::to_string(amount) + " Battle Cards.");
}

// The price and the number of held packs exclude each other, as a held pack is opened rather than
// bought.
void BoosterPackButton::SetPriceState(bool isActive) {
  SetShown(priceParent, isActive);
  if (numberView) numberView->Host().SetActive(!isActive);
}

void BoosterPackButton::SetNumberView(int count) {
  if (!numberView) return;
  numberView->Set(count);
  numberView->Host().SetActive(count > 0);
}

void BoosterPackButton::SetName(std::string name) {
  ShowText(nameTxt, std::move(name));
}

void BoosterPackButton::SetPrice(std::string price) {
  ShowText(priceTxt, std::move(price));
}

void BoosterPackButton::SetDescription(std::string description) {
  ShowText(descriptionTxt, std::move(description));
}

void BoosterPackButton::OnRewardButtonClick() {
  LogInfo("Reward btn clicked.");
  OnRewardClicked.Raise(id);
}

VORRAK_TYPE(BoosterPacksStoreView);

void BoosterPacksStoreView::Describe(Type<BoosterPacksStoreView>& type) {
  type.Field("boosterPackBtns", &BoosterPacksStoreView::boosterPackBtns)
      .Field("ProgressError", &BoosterPacksStoreView::ProgressError)
      .Field("ProgressFinished", &BoosterPacksStoreView::ProgressFinished)
      .Field("StartedProgress", &BoosterPacksStoreView::StartedProgress)
      .Method("OnViewEnable", &BoosterPacksStoreView::OnViewEnable)
      .Method("OnViewClosed", &BoosterPacksStoreView::OnViewClosed)
      .Method("OnPurchaseRetryClick", &BoosterPacksStoreView::OnPurchaseRetryClick);
}

// Passes the buttons' events on under the view's own, so the controller needs to know just the
// view.
void BoosterPacksStoreView::Awake() {
  for (const Handle<BoosterPackButton>& button : boosterPackBtns) {
    if (!button) continue;
    button->OnButtonClicked.Add(*this, [this](const std::string& id) { ButtonClick.Raise(id); });
    button->OnRewardClicked.Add(*this, [this](const std::string& id) { RewardClick.Raise(id); });
  }
}

// Matches by position. Surplus models are dropped, surplus buttons keep their content, and a null
// model leaves its button alone without shifting the ones after it.
void BoosterPacksStoreView::SetButtons(const std::vector<std::unique_ptr<BoosterPackButtonModel>>& models) {
  for (std::size_t i = 0; i < boosterPackBtns.size() && i < models.size(); ++i) {
    if (boosterPackBtns[i] && models[i]) boosterPackBtns[i]->Set(*models[i]);
  }
}

// An empty message means success. For any other the player gets the fixed error term, and the
// message itself is not shown.
void BoosterPacksStoreView::UpdateProgress(const std::string& message) {
  if (message.empty()) {
    ProgressFinished.Raise();
  } else {
    ProgressError.Raise(std::string(kOpeningErrorTerm));
  }
}

VORRAK_TYPE(BoosterPackView);

void BoosterPackView::Describe(Type<BoosterPackView>& type) {
  type.Field("freeBoosterBtn", &BoosterPackView::freeBoosterBtn)
      .Field("freeBoosterTimeRemainingTxt", &BoosterPackView::freeBoosterTimeRemainingTxt)
      .Field("freeBoosterTimeRemainingArea", &BoosterPackView::freeBoosterTimeRemainingArea)
      .Field("freeBoosterCountTxt", &BoosterPackView::freeBoosterCountTxt)
      .Field("freeBoosterCountArea", &BoosterPackView::freeBoosterCountArea)
      .Field("UnlockingStarted", &BoosterPackView::UnlockingStarted)
      .Field("UnlockingFinished", &BoosterPackView::UnlockingFinished)
      .Field("UnlockingErrorOccurred", &BoosterPackView::UnlockingErrorOccurred)
      .Method("OnFreeBoosterClick", &BoosterPackView::OnFreeBoosterClick);
}

void BoosterPackView::Awake() {
  if (freeBoosterBtn) freeBoosterBtn->onClick.Add(*this, &BoosterPackView::OnFreeBoosterClick);
}

// Fills the hours and minutes into the label's own text: "{0}h {1}m" with 3 and 5 gives "3h 5m",
// without leading zeros.
void BoosterPackView::SetBoosterTimeRemaining(int hours, int minutes) {
  // The pattern is saved before the label is first overwritten; read later, it would hold old
  // numbers instead of placeholders.
  if (startTimeRemainingText.empty() && freeBoosterTimeRemainingTxt) {
    startTimeRemainingText = freeBoosterTimeRemainingTxt->GetText();
  }
  SetShown(freeBoosterTimeRemainingArea, true);
  std::string label = startTimeRemainingText;
  ReplaceAll(label, "{0}", std::to_string(hours));
  ReplaceAll(label, "{1}", std::to_string(minutes));
  ShowText(freeBoosterTimeRemainingTxt, std::move(label));
  SetShown(freeBoosterCountArea, false);
}

// Shows either the count or the waiting time, never both; a count of 0 or less shows the time.
void BoosterPackView::ShowBoosterAvailableView(int count) {
  SetShown(freeBoosterCountArea, count > 0);
  SetShown(freeBoosterTimeRemainingArea, count < 1);
  ShowNumber(freeBoosterCountTxt, count);
}

// The busy state ends before the error is announced.
void BoosterPackView::ShowErrorView() {
  UnlockingFinished.Raise();
  UnlockingErrorOccurred.Raise();
}

BoosterPacksStoreController::BoosterPacksStoreController(
    BoosterPacksStoreView* view, ItemPurchasingView* purchasingView, ItemFactory& factory,
    std::shared_ptr<RewardsSettings> rewardSettings, BoosterPackTimerTracker* timerTracker,
    RewardsHandler* rewardHandler, BoosterPacksAnimationController* animationController)
    : view(view),
      purchasingView(purchasingView),
      factory(factory),
      rewardSettings(std::move(rewardSettings)),
      timerTracker(timerTracker),
      rewardHandler(rewardHandler),
      animationController(animationController) {
  if (view) {
    view->ButtonClick.Add(*this, &BoosterPacksStoreController::OnButtonClicked);
    view->RewardClick.Add(*this, &BoosterPacksStoreController::OnRewardButtonClicked);
  }
  if (Handle<CloudDataStore> cache = Service::CloudData()) {
    cache->InventoryUpdated.Add(*this, &BoosterPacksStoreController::OnDataUpdated);
  }
  // Fills the buttons at once, without waiting for the first inventory update.
  SetModels();
  if (timerTracker) timerTracker->Finished.Add(*this, &BoosterPacksStoreController::BoosterTimerFinished);
  if (rewardHandler) {
    rewardHandler->BoosterPackUnlocked.Add(*this, [this] {
      // The member is named through this because the constructor's parameter of the same name
      // hides it, and that one has been moved from.
      if (this->rewardSettings) UnlockContainer(this->rewardSettings->freeBoosterPackId);
    });
    // A refusal ends the busy screen that the press put up, and says so.
    rewardHandler->BoosterPackRefused.Add(*this, [this] { FailedToUnlock("refused by the lobby"); });
  }
}

// Without scroll items the list is empty, and SetButtons then changes nothing.
void BoosterPacksStoreController::SetModels() {
  if (!view || !factory) return;
  std::vector<std::unique_ptr<BoosterPackButtonModel>> models;
  for (const ScrollItem& item :
       factory->GetScrollItems(ItemType::BoosterPack).value_or(std::vector<ScrollItem>{})) {
    models.push_back(ToViewModel(&item));
  }
  view->SetButtons(models);
}

std::unique_ptr<BoosterPackButtonModel> BoosterPacksStoreController::ToViewModel(
    const ScrollItem* item) const {
  if (!item) return nullptr;
  auto model = std::make_unique<BoosterPackButtonModel>();
  model->id = item->id;
  model->price = std::to_string(factory ? factory->GetPrice(ItemType::BoosterPack, item->id) : 0);
  // Below 1, so the button keeps the card amount and description it already has.
  model->ammount = -1;
  model->rewardCount = GetRewardCount(item->id);
  model->hasReward = model->rewardCount > 0;
  return model;
}

bool BoosterPacksStoreController::HasFreeBooster() const {
  return timerTracker && timerTracker->HasReward();
}

// Adds the free pack that the timer grants to the packs held as rewards: 2 held and a free one
// ready give 3. Ids are compared in container form, so a pack id with or without the suffix gives
// the same count.
int BoosterPacksStoreController::GetRewardCount(const std::string& id) const {
  const std::string container = BoosterContainerId(id);
  Handle<UserRewards> rewards = Service::UserRewards();
  const int held = rewards ? rewards->BoosterRewardCount(container) : 0;
  const bool isFreeKind = rewardSettings && Contains(rewardSettings->freeBoosterPackId, container);
  return isFreeKind && HasFreeBooster() ? held + 1 : held;
}

void BoosterPacksStoreController::OnButtonClicked(const std::string& id) {
  if (purchasingView && factory) purchasingView->Set(factory->GetSale(ItemType::BoosterPack, id));
}

// Opens a held pack, with the free one taken first when it is ready. That path ends here; the
// handler's BoosterPackUnlocked or BoosterPackRefused event carries it on.
void BoosterPacksStoreController::OnRewardButtonClicked(const std::string& id) {
  if (view) view->ProgressStarted();
  LogInfo("Unlocking reward.");
  if (rewardSettings && Contains(rewardSettings->freeBoosterPackId, id) && HasFreeBooster()) {
    if (rewardHandler) rewardHandler->UnlockFreeBooster();
    return;
  }
  const int held = GetRewardCount(id);
  std::string tier;
  if (rewardSettings) {
    // The button's id can be shorter than the tier's: "gold" finds "gold_container", and the full
    // tier id is what gets unlocked.
    const auto found = std::ranges::find_if(rewardSettings->boosterPackTiersId,
                                            [&](const std::string& tierId) { return Contains(tierId, id); });
    if (found != rewardSettings->boosterPackTiersId.end()) tier = *found;
  }
  if (held > 0 && !tier.empty()) {
    UnlockContainer(tier);
  } else {
    // Nothing to open: the busy indicator must not stay up.
    EndProgress();
  }
}

void BoosterPacksStoreController::UnlockContainer(const std::string& containerId) {
  LogInfo("UNlocking: {}", containerId);
  Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher();
  // Goes through the failure path so that the busy state started by the press ends here too.
  if (!fetcher) {
    FailedToUnlock("no backend");
    return;
  }
  fetcher->UnlockContainer(
      containerId,
      {*this, [this, containerId](const std::vector<InventoryItem>& items) { Unlocked(containerId, items); }},
      {*this, &BoosterPacksStoreController::FailedToUnlock});
  SetModels();
}

// Handles a successful unlock, and the order of its steps matters.
void BoosterPacksStoreController::Unlocked(const std::string& containerId,
                                           const std::vector<InventoryItem>& items) {
  EndProgress();
  LogInfo("Unlocked.");
  Handle<CloudDataStore> cache = Service::CloudData();
  if (cache) cache->SubstractInventoryItem(containerId);
  const CardCounts cards = ReceiveCards(items);
  // Runs before the refresh below, because the show reads the cached counts as the previous ones
  // and adds the new cards to them. Counts that already held the new cards would be raised twice.
  if (animationController) animationController->SetItems(cards, containerId);
  if (cache) {
    cache->UpdateInventory();
    cache->UpdateUserCurrencies();
  }
}

// An empty message has to be replaced, since UpdateProgress would take it for success.
void BoosterPacksStoreController::FailedToUnlock(const std::string& message) {
  if (view) view->UpdateProgress(message.empty() ? std::string(kOpeningErrorTerm) : message);
  LogInfo("Error. {}", message);
}

void BoosterPacksStoreController::EndProgress() {
  if (view) view->UpdateProgress("");
}

// The flag is ignored; the buttons are filled anew on any update.
void BoosterPacksStoreController::OnDataUpdated(bool) {
  SetModels();
}

}  // namespace vorrak
