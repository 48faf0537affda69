#pragma once

#include <functional>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/scene_event.h"

namespace vorrak {

class FacebookInviter;
class PushNotifications;

// The names also begin the keys of the preferences.
enum class InterstitialType { PushNotifications, FacebookInvite, RateMyApp };
VORRAK_ENUM(InterstitialType, PushNotifications, FacebookInvite, RateMyApp)

// When one prompt is due. A number that is 0 plays no part, and a wait in days goes before one in matches.
struct InterstitialRules {
  static void Describe(Type<InterstitialRules>& type);

  InterstitialType interstitial = InterstitialType::PushNotifications;
  int playsToFire = 0;
  int playsIncrement = 0;
  int daysToFire = 0;
  int daysAfterfirstFire = 0;
  bool stopFiringEventIfConfirmed = false;
  bool fireOnce = false;
};

// Picks the one prompt a day that the lobby may show a registered player, and carries out the answer.
// The template `services/prompts` has the game's rules.
class InterstitialHandler : public Component {
 public:
  static void Describe(Type<InterstitialHandler>& type);

  void CheckRules();
  bool HandleInterstitial(const InterstitialRules& rule);
  // `status` is true when the player accepted.
  void HandleInterstitialCallback(InterstitialType interstitial, bool status);
  // The stars that the player chose.
  void HandleRatingInterstitial(int stars);
  void SaveConfirmPref(InterstitialType interstitial);
  // While it holds, as while a page that the player waits on is open, no prompt comes; ends with its owner.
  void HoldWhile(Object& owner, std::function<bool()> holds);

  // With the bonus for inviting friends.
  SceneEventOf<int> GotReward;
  // The prompt to show now.
  SceneEventOf<InterstitialType> InterstitialEvent;

 private:
  void Awake() override;
  void Start() override;
  Task CheckAfterMatchResults();
  void RecordShowing(const InterstitialRules& rule);
  void CarryOut(InterstitialType interstitial);
  std::string PlaysKey(InterstitialType interstitial) const;

  std::vector<InterstitialRules> rules;
  bool onlyFireOne = false;
  Handle<FacebookInviter> inviter;
  Handle<PushNotifications> push;
  // Pop-ups of the lobby that a prompt never lies on top of, and how long they must all have stayed shut, so
  // that one about to open comes first. In seconds.
  std::vector<Handle<GameObject>> waitsFor;
  std::vector<std::pair<Handle<Object>, std::function<bool()>>> holds;
  float quietSeconds = 0;
  // Opened after a low rating, unless it is empty.
  std::string supportUrl;

  int totalPlayed = 0;
  int rating = 0;
  std::string displayName;
};

}  // namespace vorrak
