#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Button;
class DialogWindow;
class GameAudioSettings;
class Image;
class Slider;
class Text;
class Toggle;
enum class Region;

// The settings panel, of the lobby and of a match. It needs its two sliders; every other widget is optional.
class SettingsView : public Component {
 public:
  struct RegionToggle {
    static void Describe(Type<RegionToggle>& type);

    std::string regionName;
    Region region{};
    Handle<Toggle> toggle;
  };

  static void Describe(Type<SettingsView>& type);

  // Makes the sliders show and set those volumes, for as long as `owner` lasts.
  void BindVolumes(Object& owner, GameAudioSettings& audio);

  float MusicSlider() const;
  float SFXSlider() const;
  void SetInitialMusicSliderPos(float amount);
  void SetInitialSFXSliderPos(float amount);
  void SetVersion(const std::string& version);
  void SetLinkButtonStatus(bool isShown);
  void SetUpdateButtonStatus(bool isShown);
  void SetRegion(Region region);
  void ShowLinkCompletedView() { LinkOperationFinished.Raise(); }
  void ShowErrorView(const std::string& error) { LinkErrorOccurred.Raise(error); }
  void EmailAndPasswordUpdated() { onAccountUpdated.Raise(); }

  void OnMusicSliderChange();
  void OnSFXSliderChange();
  void OnLoginClicked() { LoginClicked.Raise(); }
  void OnLogoutClick() { LogoutClicked.Raise(); }
  void OnQuitClick() { QuitClicked.Raise(); }
  void OnUpdateEmailAndPasswordClicked() { UpdateEmailAndPasswordClicked.Raise(); }
  void OnFBLinkClicked();
  void OnRegionClick(Toggle& toggle);

  Event<> LoginClicked;
  Event<> LogoutClicked;
  Event<> QuitClicked;
  Event<> FBLinkClicked;
  Event<> UpdateEmailAndPasswordClicked;
  // Once the player has confirmed the change.
  Event<Region> RegionChosen;
  Event<float> MusicSliderChanged;
  Event<float> SFXSliderChanged;
  // Asked when the view starts.
  Query<bool> GetUserLoggedInStatus;

 private:
  void Start() override;
  // Leaves only that toggle on, without asking the player.
  void MarkRegion(const Handle<Toggle>& marked);

  Handle<Slider> musicSlider;
  Handle<Slider> sfxSlider;
  Handle<Image> musicGlowImg;
  Handle<Image> sfxGlowImg;
  Handle<Text> versionTxt;
  std::vector<RegionToggle> regionToggles;
  Handle<Button> loginBtn;
  Handle<Button> logoutBtn;
  Handle<Button> linkbtn;
  Handle<Button> updateEmailandPswdBtn;
  Handle<DialogWindow> dialogWindow;
  SceneEvent LinkOperationStarted;
  SceneEvent LinkOperationFinished;
  SceneEventOf<std::string> LinkErrorOccurred;
  SceneEvent onAccountUpdated;

  Handle<Toggle> currentRegionToggle;
};

}  // namespace vorrak
