/*
 * Runs two reward sequences, each a chain of timed routines and events. After a match,
 * RewardAnimationController looks up the player's own result, shows LevelUpView, waits for its
 * AnimationFinished, fills RewardWindowView and ends on the continue click; the match results are
 * kept until that chain ends. For a crate, RewardUnlockAnimationController stacks one model per
 * item and lets the accept button of RewardUnlockerAnimationView bring up the next, until the
 * stack is empty and the main menu returns. Missing widgets are tolerated in both, so steps are
 * skipped rather than stopping a sequence.
 */
#include "ui/collection_store/rewards/reward_reveals.h"

#include "content/settings/xp_level_progress.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/match/match_results_panel_manager.h"
#include "services/player/career.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/match_flow/match_results_view.h"
#include "ui/social_account/profile/player_dashboard_view.h"

namespace vorrak {

VORRAK_TYPE(LevelUpView);
VORRAK_TYPE(RewardWindowView);
VORRAK_TYPE(RewardUnlockerAnimationView);
VORRAK_TYPE(RewardUnlockAnimationController);

void LevelUpView::Describe(Type<LevelUpView>& type) {
  type.Field("levelText", &LevelUpView::levelText)
      .Field("animatorTrigger", &LevelUpView::animatorTrigger)
      .Field("hideAnimationTrigger", &LevelUpView::hideAnimationTrigger)
      .Field("idleSeconds", &LevelUpView::idleSeconds)
      .Field("AnimationFinished", &LevelUpView::AnimationFinished)
      .Field("ViewShown", &LevelUpView::ViewShown)
      .Method("TestAnimation", &LevelUpView::TestAnimation);
}

void LevelUpView::Awake() {
  animator = Host().GetComponent<Animator>();
}

void LevelUpView::SetLevel(const std::string& level) {
  ShowText(levelText, level);
}

// The object is made active before the routine starts on it, since WaitForAnimation leaves it
// inactive at the end of each run. ViewShown comes after the routine has been started, well before
// AnimationFinished.
void LevelUpView::ShowAnimation() {
  Host().SetActive(true);
  StartRoutine(WaitForAnimation());
  ViewShown.Raise();
}

void LevelUpView::TestAnimation() {
  SetLevel("10");
  ShowAnimation();
}

// Plays the animation, holds the level for idleSeconds, then reports and hides. Without an
// Animator only the hold remains, and AnimationFinished is still raised, so
// RewardAnimationController can go on to the reward.
Task LevelUpView::WaitForAnimation() {
  if (animator) {
    animator->SetTrigger(animatorTrigger);
    // The Animator can go away while this waits, so the condition also ends on a null handle and
    // the handle is tested again before the next trigger. The same string serves as trigger and
    // state name: the two must match in the animator for the wait to follow the animation.
    co_await Until([this] { return !animator || !animator->CurrentState().IsName(animatorTrigger); });
    Log::Message("Finished ANimation.");
    if (animator) animator->SetTrigger("Idle");
  }
  co_await Seconds(idleSeconds);
  // Raised while the object is still active; listeners that show the next window run before this
  // one disappears.
  AnimationFinished.Raise();
  Host().SetActive(false);
}

void RewardWindowView::ItemTypeDisplayName::Describe(Type<ItemTypeDisplayName>& type) {
  type.Field("name", &ItemTypeDisplayName::name).Field("type", &ItemTypeDisplayName::type);
}

void RewardWindowView::Describe(Type<RewardWindowView>& type) {
  type.Field("itemType", &RewardWindowView::itemType)
      .Field("itemName", &RewardWindowView::itemName)
      .Field("rewardImage", &RewardWindowView::rewardImage)
      .Field("showAnimationTrigger", &RewardWindowView::showAnimationTrigger)
      .Field("hideAnimationTrigger", &RewardWindowView::hideAnimationTrigger)
      .Field("itemTypeDisplayName", &RewardWindowView::itemTypeDisplayName)
      .Field("closeDelay", &RewardWindowView::closeDelay)
      .Method("ShowView", &RewardWindowView::ShowView)
      .Method("HideView", &RewardWindowView::HideView)
      .Method("OnContinueClicked", &RewardWindowView::OnContinueClicked);
}

void RewardWindowView::SetItem(const std::string& name, ItemType type, Sprite image) {
  SetType(type);
  SetName(name);
  SetImage(std::move(image));
}

// A type with no entry in itemTypeDisplayName falls back to the name of its enum value, so a new
// item type still gets a label. If a type is listed twice, the first entry wins.
void RewardWindowView::SetType(ItemType type) {
  if (!itemType) return;
  const auto named = std::ranges::find(itemTypeDisplayName, type, &ItemTypeDisplayName::type);
  // A display name may be a term, read in the current language.
  itemType->SetText(named == itemTypeDisplayName.end() ? std::string(EnumName(type))
                                                       : Localization::Get(named->name));
}

void RewardWindowView::SetName(const std::string& name) {
  ShowText(itemName, name);
}

void RewardWindowView::SetImage(Sprite image) {
  ShowSprite(rewardImage, std::move(image));
}

void RewardWindowView::ShowView() {
  Host().SetActive(true);
  // Both the Animator and the trigger are optional: without either, the window simply appears.
  if (const Handle<Animator> animator = Host().GetComponent<Animator>();
      animator && !showAnimationTrigger.empty())
    animator->SetTrigger(showAnimationTrigger);
}

void RewardWindowView::HideView() {
  if (const Handle<Animator> animator = Host().GetComponent<Animator>();
      animator && !hideAnimationTrigger.empty())
    animator->SetTrigger(hideAnimationTrigger);
  // The object stays active for closeDelay so that the hide animation has time to be seen; Close
  // then deactivates it.
  StartRoutine(Close());
}

Task RewardWindowView::Close() {
  co_await Seconds(closeDelay);
  Host().SetActive(false);
}

RewardAnimationController::RewardAnimationController(
    MatchResultsView& results, Handle<RewardWindowView> window, Handle<LevelUpView> levelUp,
    Handle<PlayerBadgeLoader> badges, Handle<PlayerDashboardView> dashboard, ItemSpriteLookup sprites)
    : resultsView(results),
      rewardWindowView(std::move(window)),
      levelUpView(std::move(levelUp)),
      badgeLoader(std::move(badges)),
      dasboardView(std::move(dashboard)),
      itemSprites(std::move(sprites)) {
  // The handlers form the chain in this order: results counted up, level-up finished, continue
  // clicked. The window and level-up parameters have been moved from by now, so the lines below
  // must use the members.
  results.AnimationFinished.Add(*this, &RewardAnimationController::MatchResultsAnimationFinished);
  if (rewardWindowView)
    rewardWindowView->ContinueClicked.Add(*this, &RewardAnimationController::OnContinueClicked);
  if (levelUpView) levelUpView->AnimationFinished.Add(*this, &RewardAnimationController::OnAnimationFinished);
}

// With these handles empty, ShowLevelUp returns at once and EndLevelUp sets no badge.
void RewardAnimationController::Destroy() {
  resultsView = nullptr;
  rewardWindowView = nullptr;
  levelUpView = nullptr;
  badgeLoader = nullptr;
}

// Picks the result of the signed-in account from those of the match. Without an account, an own
// result, a level gained or a LevelUpView there is nothing to celebrate, and the results are
// cleared right away; otherwise clearing waits for EndLevelUp.
void RewardAnimationController::MatchResultsAnimationFinished() {
  const Handle<IAccount>& account = Service::Account();
  std::optional<MatchResults> own;
  if (account) {
    for (MatchResults& result : MatchResultsPanelManager::GetMatchResults()) {
      if (result.accountID == account->ID()) {
        own = std::move(result);
        break;
      }
    }
  }
  if (own && own->leveledUp && levelUpView) return ShowLevelUp();
  MatchResultsPanelManager::Clear();
}

void RewardAnimationController::ShowLevelUp() {
  if (!levelUpView) return;
  const Handle<CloudDataStore>& cache = Service::CloudData();
  const Handle<UserData> user = cache ? cache->Host().GetComponent<UserData>() : Handle<UserData>();
  const Handle<Career>& career = Service::Career();
  // The cached user data comes first, then the career, then 0 when neither is there. The number is
  // kept because EndLevelUp picks the badge by it after the animations.
  level = user ? user->Level() : career ? career->Level() : 0;
  levelUpView->SetLevel(std::to_string(level));
  // Set before the animation starts, because OnAnimationFinished ignores an event that arrives
  // without it.
  leadsLevelUp = true;
  levelUpView->ShowAnimation();
}

namespace {

// A reward container, as a level grants a booster in, is named by the first thing it holds: the player
// is told what the reward is, not that it is a reward.
ItemType KindShown(const CatalogItem& item, ItemType type) {
  // Only one layer is opened: a container whose first item is itself a container stays a Reward.
  // An empty bundle, an item not in the catalog or an unknown class also leaves the type as it
  // was.
  if (type != ItemType::Reward || item.bundledItems.empty()) return type;
  const std::optional<CatalogItem> held = FindCatalogItem(item.bundledItems.front());
  const std::optional<ItemType> heldType = held ? ItemTypeOfClass(held->itemClass) : std::nullopt;
  return heldType ? *heldType : type;
}

}  // namespace

// The reward of level n is the entry n - 2 of the level rewards, the one granted on reaching it.
void RewardAnimationController::OnAnimationFinished() {
  if (!leadsLevelUp) return;
  // Lowered first and raised again only if a window is now waiting for its click, so a repeated
  // finish event cannot start the reward twice and a stray click cannot end the chain.
  leadsLevelUp = false;
  if (ShowLevelReward()) {
    leadsLevelUp = true;
    return;
  }
  // Without a window to continue from, the chain ends here.
  EndLevelUp();
}

// Follows the level to a reward entry, and that entry to the first item it bundles, which is what
// the window shows. Each lookup may fail, and the window is not touched until all have succeeded,
// so false means that nothing was displayed and the caller must end the chain itself.
bool RewardAnimationController::ShowLevelReward() {
  const Handle<Career>& career = Service::Career();
  // Here the career is asked first and the level stored by ShowLevelUp is only the fallback.
  const int careerLevel = career ? career->Level() : level;
  // Reaching level 2 reads entry 0, and level 5 reads entry 3.
  const std::optional<std::string> rewardId = XpLevelProgress::GetRewardForLevel(careerLevel - 2);
  if (!rewardId || rewardId->empty() || !OwnsItem(*rewardId)) return false;
  const std::optional<CatalogItem> reward = FindCatalogItem(*rewardId);
  if (!reward || reward->bundledItems.empty()) return false;
  const std::optional<CatalogItem> item = FindCatalogItem(reward->bundledItems.front());
  if (!item || !rewardWindowView) return false;
  const std::optional<ItemType> type = ItemTypeOfClass(item->itemClass);
  if (!type) return false;
  // The name and picture are those of the bundled item, while KindShown may take the type from one
  // step deeper. An unset itemSprites gives an empty Sprite instead of a call on an empty
  // function.
  rewardWindowView->SetItem(ItemName(*item), KindShown(*item, *type),
                            itemSprites ? itemSprites(item->itemClass, item->id) : Sprite{});
  rewardWindowView->ShowView();
  return true;
}

void RewardAnimationController::OnContinueClicked() {
  // The window's event reaches every controller that listens to it; those that did not show this
  // reward must leave the badge and results alone.
  if (!leadsLevelUp) return;
  leadsLevelUp = false;
  EndLevelUp();
}

// Both ends of the chain come here, with a reward window or without. The badge follows the level
// stored by ShowLevelUp, not a fresh lookup.
void RewardAnimationController::EndLevelUp() {
  if (dasboardView && badgeLoader) dasboardView->SetBadge(badgeLoader->GetBadgeForLevel(level));
  MatchResultsPanelManager::Clear();
}

void RewardUnlockerAnimationView::Describe(Type<RewardUnlockerAnimationView>& type) {
  type.Field("sigils", &RewardUnlockerAnimationView::sigils)
      .Field("doors", &RewardUnlockerAnimationView::doors)
      .Field("reward", &RewardUnlockerAnimationView::reward)
      .Field("rewardImage", &RewardUnlockerAnimationView::rewardImage)
      .Field("rewardType", &RewardUnlockerAnimationView::rewardType)
      .Field("rewardName", &RewardUnlockerAnimationView::rewardName)
      .Field("AnimationFinished", &RewardUnlockerAnimationView::AnimationFinished)
      .Method("AcceptButtonPressed", &RewardUnlockerAnimationView::AcceptButtonPressed);
}

namespace {

// Switches only the Animator; whether the part is visible is left to its active state.
void Play(const Handle<GameObject>& part, bool isPlaying) {
  if (!part) return;
  if (const Handle<Animator> animator = part->GetComponent<Animator>()) animator->SetEnabled(isPlaying);
}

// Enabling the Animator matters on a second showing, since a pause or HideSigils may have switched
// it off.
void Reveal(const Handle<GameObject>& part) {
  if (!part) return;
  part->SetActive(true);
  Play(part, true);
}

}  // namespace

void RewardUnlockerAnimationView::PlaySigils() {
  Reveal(sigils);
}

void RewardUnlockerAnimationView::HideSigils() {
  PauseSigils();
  SetShown(sigils, false);
}

void RewardUnlockerAnimationView::PauseSigils() {
  Play(sigils, false);
}

void RewardUnlockerAnimationView::PlayReward() {
  Reveal(reward);
}

void RewardUnlockerAnimationView::HideReward() {
  SetShown(reward, false);
}

void RewardUnlockerAnimationView::PauseReward() {
  Play(reward, false);
}

void RewardUnlockerAnimationView::SetImage(Sprite image) {
  ShowSprite(rewardImage, std::move(image));
}

void RewardUnlockerAnimationView::SetName(const std::string& name) {
  ShowText(rewardName, name);
}

void RewardUnlockerAnimationView::SetType(const std::string& type) {
  ShowText(rewardType, type);
}

void RewardUnlockAnimationController::Describe(Type<RewardUnlockAnimationController>& type) {
  type.Field("animationView", &RewardUnlockAnimationController::animationView)
      .Field("background", &RewardUnlockAnimationController::background)
      .Field("MainMenu", &RewardUnlockAnimationController::MainMenu)
      .Field("TurnOffMainMenuDelay", &RewardUnlockAnimationController::TurnOffMainMenuDelay)
      .Field("TurnOnBackgroundDelay", &RewardUnlockAnimationController::TurnOnBackgroundDelay)
      .Field("ShowRewardDelay", &RewardUnlockAnimationController::ShowRewardDelay)
      .Method("OnAcceptBtnPressed", &RewardUnlockAnimationController::OnAcceptBtnPressed)
      .Method("StartAnimationTest", &RewardUnlockAnimationController::StartAnimationTest);
}

void RewardUnlockAnimationController::Start() {
  // Connects the view's accept button to the step to the next item. A view that is missing at this
  // point is not connected later.
  if (animationView)
    animationView->OnAcceptPressed.Add(*this, &RewardUnlockAnimationController::OnAcceptBtnPressed);
}

void RewardUnlockAnimationController::StartAnimation(const std::vector<InventoryItem>& items) {
  // Nothing to reveal: the screen is put back to the menu, the same state in which
  // OnAcceptBtnPressed leaves it after the last item.
  if (items.empty()) {
    SetShown(background, false);
    SetShown(MainMenu, true);
    return;
  }
  std::vector<RewardUnlockAnimationModel> models;
  for (const InventoryItem& item : items) {
    // Items of an unknown class get no reveal. Those with a known class but no catalog entry are
    // kept, with a picture and empty texts.
    if (!ItemTypeOfClass(item.itemClass)) continue;
    RewardUnlockAnimationModel model{.itemImage =
                                         itemSprites ? itemSprites(item.itemClass, item.id) : Sprite{}};
    if (const std::optional<CatalogItem> entry = FindCatalogItem(item.id)) {
      model.itemName = ItemName(*entry);
      model.itemDescription = ItemDescription(*entry);
    }
    models.push_back(std::move(model));
  }
  // The list is replaced and the running routines are stopped before Open, so that a show still in
  // its delays cannot mix its items with the new ones.
  viewModels = std::move(models);
  StopRoutines();
  StartRoutine(Open());
}

void RewardUnlockAnimationController::StartAnimationTest() {
  viewModels.clear();
  Host().SetActive(true);
  StartRoutine(Open());
}

// The stack's top is the back of the list.
Task RewardUnlockAnimationController::Open() {
  if (viewModels.empty()) co_return;
  // Taken off the list before the first wait, so the list holds only what is still to come: items
  // A, B, C open with C and leave A, B.
  RewardUnlockAnimationModel first = std::move(viewModels.back());
  viewModels.pop_back();
  SetShown(MainMenu, false);
  co_await Seconds(TurnOffMainMenuDelay);
  if (animationView) animationView->Host().SetActive(true);
  co_await Seconds(TurnOnBackgroundDelay);
  SetShown(background, true);
  if (animationView) animationView->PlaySigils();
  co_await Show(std::move(first));
}

// The model is taken by value because the routine outlives its caller: a reference to the local in
// OnAcceptBtnPressed would dangle after the first wait.
Task RewardUnlockAnimationController::Show(std::optional<RewardUnlockAnimationModel> model) {
  if (model && animationView) {
    animationView->SetImage(model->itemImage);
    animationView->SetName(model->itemName);
    // The label named for the type shows the item's description.
    animationView->SetType(model->itemDescription);
  }
  // Texts and picture are in place before the delay, so PlayReward never brings up those of the
  // previous item.
  co_await Seconds(ShowRewardDelay);
  if (animationView) animationView->PlayReward();
}

void RewardUnlockAnimationController::OnAcceptBtnPressed() {
  // Hidden first, so that the next item is filled in out of sight and PlayReward can reveal it
  // anew.
  if (animationView) animationView->HideReward();
  if (!viewModels.empty()) {
    RewardUnlockAnimationModel next = std::move(viewModels.back());
    viewModels.pop_back();
    StartRoutine(Show(std::move(next)));
    return;
  }
  if (animationView) {
    // The sigils run through all the items and are put away only after the last. The view raises
    // its own AnimationFinished from OnDisable.
    animationView->HideSigils();
    animationView->Host().SetActive(false);
  }
  SetShown(background, false);
  SetShown(MainMenu, true);
}

}  // namespace vorrak
