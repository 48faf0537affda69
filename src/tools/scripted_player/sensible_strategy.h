#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/component.h"
#include "tools/scripted_player/build_grid.h"
#include "units/match_context.h"

namespace vorrak {

class ScriptedPlayer;
class UnitInfo;

// Plays as an attentive beginner would, knowing only what a client is told: it spends all its gold on an even
// mix of its guardians, keeps its hero fighting, helps its allies once its own lane is clear, and plays its
// cards in turn. Without `fights` it only builds and upgrades, and its hero is left to itself.
class SensibleStrategy : public Component {
 public:
  enum class Pace {
    // As fast as its orders are answered.
    Quick,
    // A short look as a build phase opens, then a few seconds for each order.
    Unhurried,
    // A person who looks before each order: a look and its taps for each, the hero's placement first.
    Deliberate,
  };

  explicit SensibleStrategy(ScriptedPlayer& player, bool fights = true, Pace pace = Pace::Quick)
      : player(player), fights(fights), pace(pace) {}

  // Whether a player with that many guardians ordered should build another rather than upgrade, in that wave.
  static bool WantsAnotherGuardian(int guardians, int wave);

 private:
  void Start() override;
  Task Play();

  void SpendGold();
  // Whether a person would have chosen and placed the next guardian by now.
  bool IsReadyToBuild();
  // Each gives whether it has found something to spend on, even if the gold does not suffice yet.
  bool BuildNext();
  bool UpgradeCheapest();

  void LearnSkill();
  bool GoWhereNeeded();
  void Fight();
  void PlayCard();

  ScriptedPlayer& player;
  const bool fights;
  const Pace pace;
  // In game seconds.
  double buildPhaseOpened = 0;
  double lastBuilt = 0;
  double nextOrder = 0;
  MatchPhase lastPhase = MatchPhase::Undefined;
  BuildGrid grid;
  int guardiansOrdered = 0;
  // Card group ids, the next to be played first.
  std::deque<std::string> readyCards;
};

}  // namespace vorrak
