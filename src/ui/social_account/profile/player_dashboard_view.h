#pragma once

#include <string>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/scene_event.h"

namespace vorrak {

class Image;
class Slider;
class Text;

// The player's portrait, name, level and experience; beside a leaderboard also rank and rating.
class PlayerDashboardView : public Component {
 public:
  static void Describe(Type<PlayerDashboardView>& type);

  void OnProfileClicked() { ProfileClicked.Raise(); }
  void InvokeCareerViewEvent() { CareerViewRequested.Raise(); }

  void SetPortrait(Sprite portrait);
  void SetUserName(const std::string& name);
  // An empty sprite hides the badge.
  void SetBadge(Sprite sprite);
  void SetLevel(int level, const std::string& preText = "");
  void SetRank(int number) { SetRank(std::to_string(number)); }
  void SetRank(const std::string& text);
  void SetRating(int number) { SetRating(std::to_string(number)); }
  void SetRating(const std::string& text);

  // Nothing required, as at the last level, is a full bar.
  void SetXpSliderPerc(float current, float required);
  void SetXpSlider(float fraction);
  // Fills from where the bar stands. A level-up first fills it to the end and steps the level by one.
  void SetXPWithAnimation(float target, bool leveledUp);
  void SetXPWithAnimation(float progress, float max, bool leveledUp);

  SceneEvent CareerViewRequested;
  Event<> ProfileClicked;

 private:
  Task AnimateXp(float target, bool leveledUp);
  Task FillTo(float end);

  Handle<Text> userName;
  Handle<Slider> xpSlider;
  Handle<Image> badge;
  Handle<Text> nextLvl;
  Handle<Text> currentLvl;
  Handle<Text> xpPercent;
  Curve xpAnimation = Curve::Line(0, 0, 1, 1);
  float timeToFinishLerp = 1.1f;
  Handle<Image> portraitImage;
  Handle<Text> rank;
  Handle<Text> rating;

  int shownLevel = 0;
};

}  // namespace vorrak
