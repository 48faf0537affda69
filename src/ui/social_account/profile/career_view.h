#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Image;
class Slider;
class Text;

// One of the units that a player uses most.
struct TeamUsageViewModel {
  std::string name;
  Sprite sprite;
};

struct CareerViewModel {
  std::string username;
  int rating = 0;
  int wins = 0;
  int totalPlayed = 0;
  // Earned inside the current level, and what that level needs.
  int xp = 0;
  int requiredxp = 0;
  int level = 0;
  Sprite badge;
  std::optional<TeamUsageViewModel> hero;
  std::vector<std::optional<TeamUsageViewModel>> guardians;
  Sprite portrait;
  bool isMaxLevel = false;
};

// The player's record. What a model lacks stays on the page as it was.
class CareerView : public Component {
 public:
  struct TopUsedGuardianView {
    static void Describe(Type<TopUsedGuardianView>& type);
    void Show(const std::optional<TeamUsageViewModel>& unit) const;

    Handle<Text> nameTxt;
    Handle<Image> image;
  };

  static void Describe(Type<CareerView>& type);

  void SetCareerData(const CareerViewModel& model);
  void SetPortrait(Sprite portrait);
  void ShowCareerView() { ViewOpened.Raise(); }

  void InvokeDataFetchingEvent() { FetchingData.Raise(); }
  void InvokeDataFetchedEvent(bool ok) { (ok ? DataFetched : ErrorOcurred).Raise(); }
  void FacebookButtonClicked() { OnFacebookButtonClicked.Raise(); }
  void CareerViewOpened() { OnCareerViewOpened.Raise(); }

  SceneEvent ViewOpened;
  SceneEvent FetchingData;
  SceneEvent ErrorOcurred;
  SceneEvent DataFetched;
  Event<> OnCareerViewOpened;
  Event<> OnFacebookButtonClicked;

 private:
  void SetXp(int current, int required);

  Handle<Text> usernameTxt;
  Handle<Image> portraitImg;
  TopUsedGuardianView heroView;
  std::vector<TopUsedGuardianView> guardianViews;
  Handle<Text> ratingTxt;
  Handle<Text> winsTxt;
  Handle<Text> totalPlayedTxt;
  Handle<Slider> xpBar;
  Handle<Image> rankIcon;
  Handle<Text> currentXP;
  Handle<Text> finalXP;
  Handle<Text> currentLevel;
  // Before a first battle nothing has been used yet: the row gives way to a note that says so.
  Handle<GameObject> mostUsed;
  Handle<GameObject> nothingUsedYet;
};

}  // namespace vorrak
