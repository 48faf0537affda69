#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/math.h"
#include "engine/task.h"

namespace vorrak {

class CardSkill;
class CardSkillsContainer;
class TapGesture;

// Tries up to six battle cards without a match server: they act for real, for the defenders, at the ground
// point that the developer taps after choosing a slot.
class CardSkillTester : public Component {
 public:
  static void Describe(Type<CardSkillTester>& type);

  static constexpr int kSlots = 6;

  // Arms one cast of the slot. Ignored while an earlier one still waits for its tap.
  void UseCard(int slot);
  bool IsSlotAvailable(int slot) const;
  // The slot card's art, or nothing outside the six slots.
  std::optional<Sprite> GetCardImage(int slot) const;
  // The set slots, in slot order.
  std::vector<std::shared_ptr<CardSkill>> GetCardSkills() const;

  bool IsWaitingForTap() const { return isWaitingForTap; }
  // Where the last tap found ground and cast, if it did.
  std::optional<Vec3> LastCastPoint() const { return lastCastPoint; }

 private:
  void Start() override;
  void OnTapReceived();
  Task WaitForTap(int slot);

  // Slot 0 is `card1`. The cast indexes the built cards, so fill the slots from the first without gaps.
  std::array<std::shared_ptr<CardSkill>, kSlots> Slots() const;

  std::shared_ptr<CardSkill> card1;
  std::shared_ptr<CardSkill> card2;
  std::shared_ptr<CardSkill> card3;
  std::shared_ptr<CardSkill> card4;
  std::shared_ptr<CardSkill> card5;
  std::shared_ptr<CardSkill> card6;
  Handle<TapGesture> tapGesture;
  Handle<CardSkillsContainer> cardSkillsContainer;
  bool isTapConfirmed = false;
  bool isWaitingForTap = false;
  std::optional<Vec3> lastCastPoint;
};

// Shows the art of one of the card tester's slots, and hides itself for an empty one.
class GetCardImage : public Component {
 public:
  static void Describe(Type<GetCardImage>& type);

 private:
  void Start() override;

  int slot = 0;
  Handle<CardSkillTester> cardTester;
};

}  // namespace vorrak
