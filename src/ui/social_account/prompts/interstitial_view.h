#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "services/rewards/interstitial_handler.h"

namespace vorrak {

class Button;

// One prompt page, with its accept and decline buttons.
class InterstitialContentView : public Component {
 public:
  static void Describe(Type<InterstitialContentView>& type);

  // True on accept.
  void ButtonClicked(bool status) { OnButtonClicked.Raise(status); }
  void Accept() { ButtonClicked(true); }
  void Decline() { ButtonClicked(false); }

  Event<bool> OnButtonClicked;
};

// A row of stars to rate the game with, all lit at first.
class StarRatingView : public Component {
 public:
  static void Describe(Type<StarRatingView>& type);

  // `index` counts from 0.
  void OnValueChanged(int index);
  int Rating() const { return rating; }

  Event<int> ValueChanged;

 private:
  void Start() override;
  void Reset();
  void Light(int lit);

  Sprite star;
  Sprite greyStar;
  std::vector<Handle<Button>> buttons;
  bool resetOnDoubleClick = false;
  int rating = 0;
};

// Shows the prompt page of one kind, built from its template, and reports the answer. Given the prompt
// rules, it shows what they ask for and hands them the answer and the rating.
class InterstitialView : public Component {
 public:
  static void Describe(Type<InterstitialView>& type);

  void ShowInterstitialView(InterstitialType type);
  void InterstitialButtonClicked(bool status);
  bool IsShowing() const { return static_cast<bool>(currentView); }

  // True when the player accepted.
  Event<bool> ButtonClicked;
  Event<int> Rated;

 private:
  void Start() override;
  void RemovePage();

  Handle<InterstitialHandler> rules;
  InterstitialType shownType = InterstitialType::PushNotifications;
  // Entry 0 is the invitation page, 1 the notifications page and 2 the rating page.
  std::vector<std::string> interstitialContentNames;
  std::string baseResourcesPath;
  Handle<GameObject> currentView;
  Handle<StarRatingView> rating;
};

}  // namespace vorrak
