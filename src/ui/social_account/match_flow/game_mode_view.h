#pragma once

#include <string>
#include <vector>

#include "content/match_type.h"
#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Image;
class InputField;
class LobbyMatchmaking;

// What the game-mode page offers its controller.
class IGameModeView {
 public:
  virtual ~IGameModeView() = default;

  // With the address typed for a local match server.
  virtual Event<std::string>& LocalSelected() = 0;
  virtual Event<>& OneVsOneSelected() = 0;
  virtual Event<>& PracticeSelected() = 0;
  virtual Event<>& TwoVsTwoSelected() = 0;
  virtual Event<>& ThreeVsThreeSelected() = 0;

  // Shows the lock badges over the modes.
  virtual void SetGameModeAvailability(bool isLocked) = 0;
  virtual void ShowModeUnavailableView() = 0;
  // Leaves the page once a mode is chosen.
  virtual void ShowGameModeView() = 0;
};

// The page of the five ways to play.
class GameModeView : public Component, public IGameModeView {
 public:
  static void Describe(Type<GameModeView>& type);

  void On1v1Click() { oneVsOneSelected.Raise(); }
  void On2v2Click() { twoVsTwoSelected.Raise(); }
  void On3v3Click() { threeVsThreeSelected.Raise(); }
  void OnPracticeClick() { practiceSelected.Raise(); }
  void OnLocalClick();
  void GoToLogin();

  Event<std::string>& LocalSelected() override { return localSelected; }
  Event<>& OneVsOneSelected() override { return oneVsOneSelected; }
  Event<>& PracticeSelected() override { return practiceSelected; }
  Event<>& TwoVsTwoSelected() override { return twoVsTwoSelected; }
  Event<>& ThreeVsThreeSelected() override { return threeVsThreeSelected; }

  void SetGameModeAvailability(bool isLocked) override;
  void ShowModeUnavailableView() override { ModeUnavailable.Raise(); }
  void ShowGameModeView() override { GameModeSelected.Raise(); }

  SceneEvent GameModeSelected;
  SceneEvent ModeUnavailable;

 private:
  Handle<InputField> localServerIP;
  std::vector<Handle<Image>> locks;
  // Each says, beside its lock, what the lock means.
  std::vector<Handle<GameObject>> lockNotes;

  Event<std::string> localSelected;
  Event<> oneVsOneSelected;
  Event<> practiceSelected;
  Event<> twoVsTwoSelected;
  Event<> threeVsThreeSelected;
};

// Turns the player's pick of a mode into the lobby client's choice of game type. It starts no search.
class GameModeController : public Component {
 public:
  static void Describe(Type<GameModeController>& type);

  // An empty address stands for this machine.
  void OnModeSelected(MatchType gameType, const std::string& ip = "");

 private:
  void Awake() override;

  Handle<LobbyMatchmaking> matchmaking;
  Handle<GameModeView> view;
  Handle<IGameModeView> iView;
};

}  // namespace vorrak
