#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skills/cards/card_skill.h"
#include "skills/effects/effect_mediator.h"

namespace vorrak {

// Where a card is played, and for whom.
struct CardCast {
  Vec3 position;
  UnitFaction faction;
  // The lane of the player who played it.
  std::int8_t sourceLane = 0;
  std::int8_t targetLane = 0;
  int seed = 0;
};

// One card of one player at run time, reused for every play. Cards never land a critical hit or miss, and
// never count as executing.
class CardSkillContainer : public EffectMediator {
 public:
  explicit CardSkillContainer(std::shared_ptr<CardSkill> card);

  const CardSkill& Card() const { return *card; }
  void Cast(const CardCast& newCast);

  UnitFaction SourceFaction() const override { return cast.faction; }
  std::int8_t SourceLane() const override { return cast.sourceLane; }
  std::int8_t GetTargetLane() const override { return cast.targetLane; }
  std::optional<TargetContainer> GetMainTarget() const override { return TargetContainer(cast.position); }
  std::optional<TargetContainer> GetSelfTarget() const override { return TargetContainer(cast.position); }

 private:
  ShakeParameters GetShakeParameters() const override { return card->Configuration.shakeParameters; }
  std::optional<PerWaveStatData> GetPerWavePower() const override;

  std::shared_ptr<CardSkill> card;
  CardCast cast{};
};

// One player's built cards.
class CardSkillsContainer : public Component {
 public:
  // Absent cards are skipped.
  void Fill(std::span<const std::shared_ptr<CardSkill>> cards);
  void SetupCard(std::shared_ptr<CardSkill> card);

  void CastCardSkill(std::string_view cardID, const CardCast& cast);
  // Outside a match: for the defenders, facing the middle of the map.
  void CastCardSkill(int index, Vec3 position, int rndSeed);
  void RemoveDummyFlagFromAllSkillActions();

  // The card of that group, at whichever level was built.
  const CardSkill* FindByGroup(std::string_view groupID) const;
  std::vector<std::string> GetCardIds() const;

 private:
  std::vector<Handle<CardSkillContainer>> cardSkills;
};

}  // namespace vorrak
