#pragma once

#include <optional>
#include <string>

#include "content/match_type.h"
#include "engine/component.h"

namespace vorrak {

class LobbyMatchmaking;
class MatchLoadoutView;

// Fills the page before a match from the loadout being edited, and lets it start only when it is complete.
class MatchLoadoutController : public Component {
 public:
  static void Describe(Type<MatchLoadoutController>& type);

  // A hero, three guardians and a full deck.
  static bool IsLoadoutComplete();
  // The term that tells the player what the loadout still lacks, or none for a complete one.
  static std::optional<std::string> WhatIsMissing();

  void SetBtnStatus();

  // The start button was pressed, and the page has moved on to the search.
  Event<> OnStartGamePressed;
  Event<> Awoken;

 private:
  void Awake() override;
  void Matchmaking_GameTypeChosen(MatchType gameType);
  void OnViewGameStarted() { OnStartGamePressed.Raise(); }
  void OnViewShown();

  Handle<LobbyMatchmaking> matchmaking;
  Handle<MatchLoadoutView> view;
};

}  // namespace vorrak
