#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"

namespace vorrak {

class AttributeConfig;
class DeckSystemSettings;
class DialogWindow;
class LanguageSelectionView;
class LobbyMatchmaking;
class ScriptableObjectJSONSyncer;
class ServerVersioning;
class Text;
class TitleScreenRegionSelectionView;
enum class Region;

// Puts the title scene together and takes the player from the start of the program to the login or the
// lobby: content, login, game data, the version gate, player data and, on a first play, the choice of
// region, language and tutorial. Each step starts the next; a network step that fails offers to retry it.
class TitleScreenBuilder : public Component {
 public:
  // A developer's way to start at another point of the onboarding.
  enum class OnboardingProgressSwitch {
    Untouched,
    FreshStart,
    PastMatch,
    PastAccountCreation,
    OnboardingDisabled
  };
  VORRAK_NESTED_ENUM(OnboardingProgressSwitch, Untouched, FreshStart, PastMatch, PastAccountCreation,
                     OnboardingDisabled)

  static void Describe(Type<TitleScreenBuilder>& type);

  TitleScreenBuilder();
  ~TitleScreenBuilder() override;

 private:
  using Action = std::function<void()>;

  void Start() override;
  void ApplyOnboardingSwitch() const;
  void StartSocialNetwork();
  void OnInitCompleted(bool loggedIn);

  Task FetchScriptableObjectData();
  Task LoadContent();
  Task LoginProcess();
  Task GetInitialData();
  void CheckServerVersion();
  void OnVersionChecked(bool isRightVersion);
  Task GetUserData();

  // Whether this is the first play, which asks before it goes on.
  bool CheckForOnboarding(Action confirmAction, Action skipAction);
  void AskForRegion(Action confirmAction, Action skipAction);
  void AskForLanguage(Action onLanguageSelected);
  void AskForLanguageThenOnboarding(Action confirmAction, Action skipAction);
  Task AskForOnboarding(Action confirmAction, Action skipAction);
  // The tutorial is played as a guest, so a guest is asked the age question first, as playing as a guest
  // asks it; once a device has the answer, not again. No leads the skipping way.
  Task AskAgeThenPlayTutorial(Action confirmAction, Action skipAction);
  Task ConnectToTutorialGame();
  void OnConnectedToLobby();
  void OnTutorialConnectFailed(const std::string& error);

  void ShowErrorMessage(const std::string& type, const std::string& retryType);
  void ShowJSONErrorMessage();
  void ShowRetryDialog(const std::string& text, Action retry);
  Task Retry(std::string retryType);
  void ProceedToLoginScene();
  void ProceedToLobbyScene();
  // `stillWorking` keeps the spinner turning beside the line; a finished step stops it.
  void SetStatus(const std::string& term, bool stillWorking = true);

  Handle<Text> statusLabel;
  Handle<GameObject> spinner;  // may be absent
  Handle<DialogWindow> dialogWindow;
  Handle<ServerVersioning> serverVersioning;
  std::shared_ptr<DeckSystemSettings> deckSystemSettings;
  std::shared_ptr<AttributeConfig> attributeSettings;
  OnboardingProgressSwitch onboardingProgressSwitch = OnboardingProgressSwitch::Untouched;
  Handle<ScriptableObjectJSONSyncer> jsonSyncer;
  Handle<LanguageSelectionView> languageSelectionView;
  Handle<TitleScreenRegionSelectionView> regionSelectionView;
  Region region{};
  bool forceRegion = false;
  std::string language;
  bool forceLanguage = false;

  // The card metadata has been answered for, and whether it came.
  bool cardDataAnswered = false;
  bool cardDataFetched = false;
  // Empty until the social network has answered whether the player is logged in there.
  std::optional<bool> facebookInited;
  Handle<LobbyMatchmaking> tutorialMatchmaking;
};

}  // namespace vorrak
