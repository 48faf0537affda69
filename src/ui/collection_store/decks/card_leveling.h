#pragma once

#include <string>

#include "engine/event.h"
#include "engine/task.h"
#include "services/lobby/lobby_listener.h"

namespace vorrak {

class Animator;
class ParticleSystem;
class Text;

// Asks the lobby to level a card and hears its answer. The lobby checks the copies and the balance, charges
// the price and raises the level in the backend; here the caches only mirror that.
class CardLevelerCallbacks : public LobbyListener {
 public:
  static void Describe(Type<CardLevelerCallbacks>& type);

  void LevelUp(const std::string& cardID);

  Event<std::string> OnLeveled;
  Event<std::string> OnError;

 private:
  void Awake() override;
  void LeveledUp(const std::string& cardId, int leftOverCards);
  void ErrorUpgradingCard(const std::string& errorMsg);

  std::string accountId;
};

// The short panel that celebrates a card's new level.
class UpgradeAnimation : public Component {
 public:
  static void Describe(Type<UpgradeAnimation>& type);

  void SetName(std::string name);
  void SetLevel(int level);
  void Play();

 private:
  void Awake() override;

  Handle<Text> cardNameTxt;
  Handle<Text> lvlTxt;
  Handle<Animator> animator;
  std::string trigger = "FadeInCardUpgrade";
  Handle<ParticleSystem> particleSystem;
};

}  // namespace vorrak
