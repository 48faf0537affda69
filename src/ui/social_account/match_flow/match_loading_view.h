#pragma once

#include <string>
#include <vector>

#include "content/match_type.h"
#include "content/player/player_loadout_data.h"
#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Animator;
class DialogWindow;
class LobbyMatchmaking;
class PlayerLoadoutView;
class Text;
struct MatchLoadingData;

// The page shown while a match is sought: one panel per seat, own team first, and a countdown once the
// match server is known. Its countdown's clip ends by calling OnCountdownFinished.
class MatchLoadingView : public Component {
 public:
  static void Describe(Type<MatchLoadingView>& type);

  void StartCountdown();
  void OnCountdownFinished();
  void OnCancelClick();
  void SetCountdownPlaybackState(bool play);
  void SetCancelButtonEnabledState(bool isShown);
  void ClearPlayers();
  void SetPlayers(MatchType gameType, const std::vector<MatchLoadingData>& own,
                  const std::vector<MatchLoadingData>& opposing);
  static void SetPlayerView(const MatchLoadingData& player, PlayerLoadoutView& panel);
  // Whether the page says that it looks for players; once every seat is taken it no longer does.
  void SetSearchStatusShown(bool isShown);
  // A member of the party has left the search.
  void PartyCanceled();

  SceneEvent OnPartyCancled;
  Event<> CancelClicked;
  Event<> CountdownFinished;

 private:
  void StopCountdown();
  Task CloseDown();

  Handle<GameObject> cancelButton;
  // Left to the scene.
  Handle<Text> statusText;
  Handle<GameObject> searchStatus;
  Handle<GameObject> longWait;
  Handle<Animator> countdownAnim;
  std::vector<Handle<PlayerLoadoutView>> playersViews;
};

// Shows the search for a match as the lobby reports it, on the page of the chosen mode.
class MatchLoadingController : public Component {
 public:
  static void Describe(Type<MatchLoadingController>& type);

  // The player's own team first, then the others; each in lane order.
  static std::pair<std::vector<PlayerLoadoutData>, std::vector<PlayerLoadoutData>> SplitTeams(
      const std::vector<PlayerLoadoutData>& room, const std::string& ownAccountId);
  static MatchLoadingData ToLoadingData(const PlayerLoadoutData& loadout);

 private:
  void Awake() override;
  void ChooseView(MatchType gameType);
  void UpdateRoom(const std::vector<PlayerLoadoutData>& room);
  void ShowPartyCanceled(const std::string& userName);
  void OnCountdownFinished();
  void OnCancelClicked();

  Handle<LobbyMatchmaking> model;
  Handle<MatchLoadingView> view1v1;
  Handle<MatchLoadingView> view2v2;
  Handle<MatchLoadingView> view3v3;
  Handle<DialogWindow> dialogWindow;

  Handle<MatchLoadingView> view;
};

}  // namespace vorrak
