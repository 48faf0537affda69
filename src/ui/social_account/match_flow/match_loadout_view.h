#pragma once

#include <vector>

#include "content/match_type.h"
#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Button;
class LobbyMatchmaking;
class PlayerLoadoutView;
class Text;
struct MatchLoadingData;

// The page before a match: the loadout, and the button that starts the search.
class MatchLoadoutView : public Component {
 public:
  struct ModeView {
    static void Describe(Type<ModeView>& type);

    MatchType gameType = MatchType::None;
    Handle<GameObject> root;
    Handle<Button> readyBtn;
    Handle<PlayerLoadoutView> loadoutView;
    SceneEvent transitionToLoading;
  };

  static void Describe(Type<MatchLoadoutView>& type);

  void OnShow() { Shown.Raise(); }
  void OnStartGameClick();
  void TransitionToMatchLoading();

  // A type without an entry leaves the page as it is, but with nowhere to go.
  void SetGameType(MatchType gameType);
  void SetModeTitle(std::size_t index);
  void SetLoadout(const MatchLoadingData& loadout);
  void SetReadyButtonStatus(bool isReady);
  // The term that says what the loadout still lacks; none hides the note.
  void ShowMissing(const std::string& term);
  Handle<PlayerLoadoutView> LoadoutView() const { return loadoutView; }

  Event<> GameStarted;
  Event<> Shown;

 private:
  std::vector<Handle<Text>> modeTitle;
  std::vector<ModeView> modeViews;
  Handle<Text> missingNote;

  Handle<PlayerLoadoutView> loadoutView;
  Handle<Button> readyButton;
  const ModeView* modeView = nullptr;
};

// A way to the loadout page from elsewhere in the lobby. The page shows nothing and cannot start a search
// until a mode is chosen, so while none is, the way leads to the choice of mode first.
class LoadoutRoute : public Component {
 public:
  static void Describe(Type<LoadoutRoute>& type);

  void Go();

 private:
  void Start() override;
  // The button says where it leads: to the loadout, or first to the choice of a mode.
  void ShowWhereItLeads();

  Handle<LobbyMatchmaking> matchmaking;
  SceneEvent toLoadout;
  SceneEvent toModes;
  Handle<Text> label;
  Term loadoutTerm;
  Term modesTerm;
};

// A row of pips for the loadout's strength in each tier.
class TierEffectivenessView : public Component {
 public:
  static void Describe(Type<TierEffectivenessView>& type);

  void SetEffectiveness(int bronze, int silver, int gold, int platinum);
  void Clear() { SetEffectiveness(0, 0, 0, 0); }

 private:
  void Awake() override { Clear(); }

  std::vector<Handle<GameObject>> bronzeImgs;
  std::vector<Handle<GameObject>> silverImgs;
  std::vector<Handle<GameObject>> goldImgs;
  std::vector<Handle<GameObject>> platinumImgs;
};

}  // namespace vorrak
