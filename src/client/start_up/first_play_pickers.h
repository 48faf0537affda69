// The region and language choices of a first play. The settings panel offers the same choices.
#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class Text;

// Each region button calls RegionButtonPressed with its region's number, and is named for the region. The
// button of the region in use shows its mark.
class TitleScreenRegionSelectionView : public Component {
 public:
  static void Describe(Type<TitleScreenRegionSelectionView>& type);

  void SetMessage(const std::string& text);
  void Show() { Host().SetActive(true); }
  void Hide() { Host().SetActive(false); }
  void RegionButtonPressed(int regionID) { OnRegionSelected.Raise(regionID); }

  // Listeners stay until their owners go: subscribe once for each time that the view is shown.
  Event<int> OnRegionSelected;

 private:
  void OnEnable() override;

  Handle<Text> msgTxt;
};

// Each language button calls SelectLanguage with the language's name, as assets/settings/languages.yaml
// has it, and is named so. The button of the language in use shows its mark.
class LanguageSelectionView : public Component {
 public:
  static void Describe(Type<LanguageSelectionView>& type);

  void SelectLanguage(const std::string& language) { OnLanguageSelected.Raise(language); }
  void Show() { Host().SetActive(true); }
  void Hide() { Host().SetActive(false); }

  Event<std::string> OnLanguageSelected;

 private:
  void OnEnable() override;
};

}  // namespace vorrak
