/*
 * Decides whether a lobby visit brings up a prompt, and acts on the player's answer. Start
 * launches a routine that waits for a quiet lobby and then runs CheckRules, which raises
 * InterstitialEvent for a rule that is due and records the showing. The answer returns through
 * HandleInterstitialCallback. What must outlast the session, such as days, thresholds and
 * confirmations, lives in Preferences under keys that begin with the prompt's name or, for some,
 * the player's.
 */
#include "services/rewards/interstitial_handler.h"

#include <algorithm>

#include "core/log.h"
#include "engine/engine.h"
#include "engine/preferences.h"
#include "engine/system_info.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/match/match_results_panel_manager.h"
#include "services/onboarding_progress.h"
#include "services/platform_extras.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "services/social/facebook_inviter.h"
#include "services/social/social_service.h"

namespace vorrak {
namespace {

// Key and texts are what is stored on the device, so changing one orphans the records already
// written.
constexpr auto kFiredToday = "FiredAnInterstitialToday";
constexpr auto kNone = "none";
constexpr auto kTrue = "true";
// From this many stars the player is sent to the store to review the game.
constexpr int kReviewStars = 4;

// RateMyApp with "LastAsked" gives "RateMyAppLastAsked". Renaming an enumerator therefore loses
// what was stored for it.
std::string Key(InterstitialType type, std::string_view suffix) {
  return EnumName(type) + std::string(suffix);
}

// The player's local day, so the limit of one prompt a day ends at their own midnight.
DateTime Today() {
  return StartOfDay(Time::LocalNow());
}

bool IsSet(const std::string& key) {
  return Preferences::GetString(key, "false") == kTrue;
}

// A stored day, or nothing for "none".
std::optional<DateTime> StoredDay(const std::string& key) {
  const std::string text = Preferences::GetString(key, kNone);
  if (text == kNone) return std::nullopt;
  // A text that is not a date counts as no day at all, just like a missing entry.
  const std::optional<DateTime> date = ParseDate(text);
  return date ? std::optional(StartOfDay(*date)) : std::nullopt;
}

}  // namespace

VORRAK_TYPE(InterstitialHandler);

void InterstitialRules::Describe(Type<InterstitialRules>& type) {
  type.Field("interstitial", &InterstitialRules::interstitial)
      .Field("playsToFire", &InterstitialRules::playsToFire)
      .Field("playsIncrement", &InterstitialRules::playsIncrement)
      .Field("daysToFire", &InterstitialRules::daysToFire)
      .Field("daysAfterfirstFire", &InterstitialRules::daysAfterfirstFire)
      .Field("stopFiringEventIfConfirmed", &InterstitialRules::stopFiringEventIfConfirmed)
      .Field("fireOnce", &InterstitialRules::fireOnce);
}

void InterstitialHandler::Describe(Type<InterstitialHandler>& type) {
  type.Field("rules", &InterstitialHandler::rules)
      .Field("onlyFireOne", &InterstitialHandler::onlyFireOne)
      .Field("inviter", &InterstitialHandler::inviter)
      .Field("push", &InterstitialHandler::push)
      .Field("waitsFor", &InterstitialHandler::waitsFor)
      .Field("quietSeconds", &InterstitialHandler::quietSeconds)
      .Field("supportUrl", &InterstitialHandler::supportUrl)
      .Field("GotReward", &InterstitialHandler::GotReward)
      .Field("InterstitialEvent", &InterstitialHandler::InterstitialEvent)
      .Method("CheckRules", &InterstitialHandler::CheckRules)
      .Method("HandleRatingInterstitial", &InterstitialHandler::HandleRatingInterstitial);
}

void InterstitialHandler::Awake() {
  // Read once, so the rules work with the number of matches known at this moment.
  totalPlayed = Service::CloudData()->User().TotalPlayed();
}

void InterstitialHandler::Start() {
  const IAccount& account = *Service::Account();
  if (account.IsGuest()) return;
  // PlaysKey builds on this name, so it has to be set before the routine can reach the rules. For
  // a guest neither happens.
  displayName = account.DisplayName();
  StartRoutine(CheckAfterMatchResults());
}

// The results screen of a finished match comes first, and a prompt waits until nothing else of the lobby
// has asked for the player's attention for a moment, so that it never lies on top of another.
Task InterstitialHandler::CheckAfterMatchResults() {
  // Three things keep a prompt back: pending match results, an active pop-up from waitsFor, and a
  // hold whose function returns true. A pop-up or owner that no longer exists does not block, and
  // the function of a vanished owner is not called.
  const auto isBusy = [this] {
    return MatchResultsPanelManager::AreResultsPending() ||
           std::ranges::any_of(waitsFor,
                               [](const Handle<GameObject>& other) { return other && other->IsActive(); }) ||
           std::ranges::any_of(holds, [](const auto& hold) { return hold.first && hold.second(); });
  };
  co_await Until([&] { return !isBusy(); });
  // Any interruption starts the count again: with 2 seconds required, a pop-up after 1.5 means a
  // full 2 once it has closed. With 0 the loop is skipped and the rules are checked at once.
  for (float quiet = 0; quiet < quietSeconds;) {
    co_await NextFrame();
    quiet = isBusy() ? 0 : quiet + Time::Delta();
  }
  CheckRules();
}

// Adds to the holds already there, and a single one that still holds is enough to delay the
// prompt.
void InterstitialHandler::HoldWhile(Object& owner, std::function<bool()> holding) {
  holds.emplace_back(owner, std::move(holding));
}

void InterstitialHandler::CheckRules() {
  if (Progress::IsOnboardingRunning() || rules.empty()) return;
  // The order of the rules is their priority. Once one has fired, RecordShowing has stored today's
  // date, so the later ones are refused for the rest of the day even without onlyFireOne.
  for (const InterstitialRules& rule : rules) {
    if (!HandleInterstitial(rule)) {
      Log::Message("Did not fire event.");
      continue;
    }
    Log::Message("Fired Interstitial Event.");
    InterstitialEvent.Raise(rule.interstitial);
    RecordShowing(rule);
    if (onlyFireOne) return;
  }
}

void InterstitialHandler::RecordShowing(const InterstitialRules& rule) {
  const std::string today = DateText(Today());
  const InterstitialType type = rule.interstitial;
  Preferences::SetString(kFiredToday, today);
  Preferences::SetString(Key(type, "LastAsked"), today);
  if (rule.fireOnce) Preferences::SetString(Key(type, "FiredOnce"), kTrue);
  // Moves the threshold on from the present count: after 12 matches an increment of 10 asks again
  // at 22. With 0 the stored threshold stays as it is.
  if (rule.playsIncrement != 0) Preferences::SetInt(PlaysKey(type), totalPlayed + rule.playsIncrement);
  // From now on this number replaces daysToFire: a rule with 3 and 14 waits 3 days for the first
  // showing and 14 for each later one.
  if (rule.daysAfterfirstFire != 0) Preferences::SetInt(Key(type, "dayincrement"), rule.daysAfterfirstFire);
}

// More than a question: for a rule in days, the first call stores today as the start of the wait.
// Call it only when the prompt could really be shown.
bool InterstitialHandler::HandleInterstitial(const InterstitialRules& rule) {
  const InterstitialType type = rule.interstitial;
  const DateTime today = Today();
  // An empty optional never equals a day, so a device that has shown nothing yet passes.
  if (StoredDay(kFiredToday) == today) {
    Log::Message("ALready fired an interstitial.");
    return false;
  }
  // Refused before anything is stored, so the wait in days does not begin while the player is
  // logged out of Facebook.
  if (type == InterstitialType::FacebookInvite) {
    const Handle<IFacebook> social = Service::FacebookService();
    if (!social || !social->IsLoggedIn()) return false;
  }
  if (rule.fireOnce && IsSet(Key(type, "FiredOnce"))) return false;

  // What RecordShowing stored takes the place of the rule's own numbers, which apply only until
  // then.
  const int days = Preferences::GetInt(Key(type, "dayincrement"), rule.daysToFire);
  const int playsThreshold = Preferences::GetInt(PlaysKey(type), rule.playsToFire);
  if (rule.stopFiringEventIfConfirmed && IsSet(Key(type, "confirmed"))) return false;

  if (days != 0) {
    const std::string lastAskedKey = Key(type, "LastAsked");
    const std::optional<DateTime> lastAsked = StoredDay(lastAskedKey);
    if (!lastAsked) {
      // The wait begins with the first visit that considers it.
      Preferences::SetString(lastAskedKey, DateText(today));
      return false;
    }
    // Both values are starts of days, so the hour of the visit plays no part: asked on a Monday
    // with 3 days to wait, the prompt is due from Thursday on. The count of matches is not
    // consulted for such a rule.
    return std::chrono::floor<std::chrono::days>(today - *lastAsked).count() >= days;
  }
  // The rule's own number switches the check on, while the stored threshold decides it. A rule
  // with 0 here and 0 days does not fire.
  if (rule.playsToFire != 0) return totalPlayed >= playsThreshold;
  return false;
}

void InterstitialHandler::HandleInterstitialCallback(InterstitialType interstitial, bool status) {
  // A refusal stores nothing further, so the prompt may return when its rule is next due.
  if (!status) return;
  CarryOut(interstitial);
  // The confirmation is kept only when a rule for this prompt uses it; HandleInterstitial then
  // refuses that rule for good.
  const bool stopsWhenConfirmed = std::ranges::any_of(rules, [&](const InterstitialRules& rule) {
    return rule.interstitial == interstitial && rule.stopFiringEventIfConfirmed;
  });
  if (stopsWhenConfirmed) SaveConfirmPref(interstitial);
}

void InterstitialHandler::CarryOut(InterstitialType interstitial) {
  switch (interstitial) {
    case InterstitialType::RateMyApp:
      // The stars must have arrived through HandleRatingInterstitial before the answer does, as
      // the rating starts at 0 and would count as low. With 4 stars the store's review opens, with
      // 3 the support page.
      if (rating >= kReviewStars) {
        Service::PlatformExtrasService()->AskForReview();
      } else if (!supportUrl.empty()) {
        SystemInfo::OpenUrl(supportUrl);
      }
      return;
    case InterstitialType::FacebookInvite:
      // Without an inviter an accepted invitation does nothing. The bonus is announced only from
      // the success callback.
      if (inviter) {
        inviter->Invite({*this, [this](int bonus) { GotReward.Raise(bonus); }},
                        {*this, [] { Log::Warning("Error inviting friends."); }});
      }
      return;
    case InterstitialType::PushNotifications:
      if (push) push->AskForPermission();
      return;
  }
}

// Only remembers the stars; nothing opens until CarryOut runs for the accepted prompt.
void InterstitialHandler::HandleRatingInterstitial(int stars) {
  rating = stars;
  Log::Message("Changed rating to: {}", stars);
}

void InterstitialHandler::SaveConfirmPref(InterstitialType interstitial) {
  Preferences::SetString(Key(interstitial, "confirmed"), kTrue);
}

// The two thresholds that follow the player are kept under their display name.
std::string InterstitialHandler::PlaysKey(InterstitialType interstitial) const {
  // For "Player1" the RateMyApp key is "Player1RateMyAppincrement", so players sharing a device
  // have separate thresholds. The Facebook invitation has one for the whole device.
  if (interstitial == InterstitialType::FacebookInvite) return Key(interstitial, "increment");
  return displayName + Key(interstitial, "increment");
}

}  // namespace vorrak
