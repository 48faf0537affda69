#include "client_match/visuals/battle_card_cast_feedback.h"

#include "client_match/model/prototype_logic.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/draw/particle_system.h"
#include "engine/engine.h"
#include "skills/cards/card_skill.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {
namespace {

constexpr float kHoldSeconds = 1;
constexpr float kShrinkSeconds = 1;
constexpr float kShrinkPerFrame = 0.9f;
constexpr float kSmallestScale = 0.5f;

}  // namespace

VORRAK_TYPE(BattleCardCastFeedback);

void BattleCardCastFeedback::Describe(Type<BattleCardCastFeedback>& type) {
  type.Field("alliedColor", &BattleCardCastFeedback::alliedColor)
      .Field("enemyColor", &BattleCardCastFeedback::enemyColor)
      .Field("rangeIndicator", &BattleCardCastFeedback::rangeIndicator)
      .Field("cardQuad", &BattleCardCastFeedback::cardQuad)
      .Field("glowQuad", &BattleCardCastFeedback::glowQuad);
}

void BattleCardCastFeedback::StartEffect(const CardSkill& card, LaneId caster) {
  const Player* player = PrototypeLogic::PlayerMatchData();
  const TEAM_ID ownTeam = player ? player->TeamID() : TEAM_ID::TeamA;
  Host().SetRotation(AngleAxis(ownTeam == TEAM_ID::TeamB ? 180 : 0, kUp));

  const Color color = LaneUtility::GetTeamForLane(caster) == ownTeam ? alliedColor : enemyColor;
  for (const auto& particles : Host().GetComponentsInChildren<ParticleSystem>())
    particles->startColor = color;
  glowQuad->OwnMaterial().color = color;
  rangeIndicator->OwnMaterial().color = color;
  rangeIndicator->Host().SetLocalScale(Vec3(card.Configuration.CardRange));
  cardQuad->OwnMaterial().picture = CardSkillDataStore::Instance()->GetCardSprite(card.id);
  StartRoutine(ShrinkRange());
}

Task BattleCardCastFeedback::ShrinkRange() {
  co_await Seconds(kHoldSeconds);
  const double end = Time::Real() + kShrinkSeconds;
  while (glm::length(rangeIndicator->Host().LocalScale()) > kSmallestScale && Time::Real() <= end) {
    rangeIndicator->Host().SetLocalScale(rangeIndicator->Host().LocalScale() * kShrinkPerFrame);
    co_await NextFrame();
  }
}

}  // namespace vorrak
