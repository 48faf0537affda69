#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class DialogWindow;
class GameAudioSettings;
class LanguageSelectionView;
class PlayerTrackingLinker;
class SettingsView;
class StatusWindow;
class TitleScreenRegionSelectionView;
class UpdateEmailandPasswordView;
struct UserRegistrationInfo;
enum class Region;

// Wires the lobby's settings panel to the volumes, the account, the pickers of region and language and the
// tracking-service link. A region, a language or quitting leaves through the lobby loader, which reconnects.
class SettingsController : public Component {
 public:
  static void Describe(Type<SettingsController>& type);

  void OnLinkClicked();
  void OnInputFieldsValidated(const UserRegistrationInfo& info);
  void OnQuitClicked();
  void OnRegionChosen(Region region);
  void OnLanguageSelected(const std::string& language);
  void OnLinkButtonPressed(const std::string& id);

 private:
  void Awake() override;
  void LinkSuccess();
  void LinkWithToken();
  void LoadLogin();
  void ShowError(const std::string& error);

  Handle<SettingsView> view;
  Handle<GameAudioSettings> modelAudio;
  Handle<DialogWindow> dialogWindow;
  Handle<StatusWindow> statusWindow;
  Handle<UpdateEmailandPasswordView> updateEmailview;
  Handle<TitleScreenRegionSelectionView> regionSelect;
  Handle<LanguageSelectionView> languageSelection;
  Handle<PlayerTrackingLinker> playerTrackingLinker;
};

}  // namespace vorrak
