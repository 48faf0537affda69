/*
 * Builds one object for each card and reuses it for every play. Fill or SetupCard must come first;
 * a cast then finds the built card by its full id or by index, moves its object to the point of
 * the play and fires the effects. The CardCast kept in the card answers the mediator's questions
 * about faction, lanes and targets.
 */
#include "skills/cards/card_skills_container.h"

#include "engine/engine.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_scene_info.h"
#include "units/unit_faction.h"

namespace vorrak {

// Assemble is given the member, because the parameter has been moved from by then.
CardSkillContainer::CardSkillContainer(std::shared_ptr<CardSkill> asset) : card(std::move(asset)) {
  Assemble(card, {});
}

// The cast and its seed are stored before any effect fires, since the overrides for faction, lanes
// and targets read them from `cast`.
void CardSkillContainer::Cast(const CardCast& newCast) {
  cast = newCast;
  RandomSeed = cast.seed;
  Host().SetPosition(cast.position);
  CastMainEffects();
  StopTriggers();
  FinishedExecuting.Raise();
}

std::optional<PerWaveStatData> CardSkillContainer::GetPerWavePower() const {
  return card->Configuration.perWavePowerStatData;
}

void CardSkillsContainer::Fill(std::span<const std::shared_ptr<CardSkill>> cards) {
  for (const std::shared_ptr<CardSkill>& card : cards) SetupCard(card);
}

// Each card has an object of its own, so that playing one does not move the delayed effects of another.
void CardSkillsContainer::SetupCard(std::shared_ptr<CardSkill> card) {
  if (!card) return;
  GameObject& object = GameObject::Create(card->id, Host());
  cardSkills.emplace_back(object.AddComponent<CardSkillContainer>(card));
  object.AddComponent<CardSceneInfo>().FillFrom(*card);
}

void CardSkillsContainer::CastCardSkill(std::string_view cardID, const CardCast& cast) {
  for (const Handle<CardSkillContainer>& built : cardSkills) {
    // Compares the whole id, level suffix included. A caller who may hold another level's id
    // resolves it with FindByGroup first.
    if (built->Card().id == cardID) return built->Cast(cast);
  }
  LogWarning("Tried to cast skill that was not in specifc card skill container: {}", cardID);
}

void CardSkillsContainer::CastCardSkill(int index, Vec3 position, int rndSeed) {
  // An index outside the list throws std::out_of_range.
  CardSkillContainer& built = *cardSkills.at(index);
  // At z = 5 the direction is -5 along z, at z = -5 it is +5, so the card faces z = 0 from either
  // side.
  built.Host().SetRotation(LookRotation({0, 0, -position.z}));
  // The lanes are those of this card's previous cast, both 0 before the first.
  built.Cast({position, UnitFaction::Defender, built.SourceLane(), built.GetTargetLane(), rndSeed});
}

void CardSkillsContainer::RemoveDummyFlagFromAllSkillActions() {
  for (const Handle<CardSkillContainer>& built : cardSkills) built->RemoveDummyFlags();
}

const CardSkill* CardSkillsContainer::FindByGroup(std::string_view groupID) const {
  for (const Handle<CardSkillContainer>& built : cardSkills) {
    if (CardGroup::GroupOf(built->Card().id) == groupID) return &built->Card();
  }
  return nullptr;
}

std::vector<std::string> CardSkillsContainer::GetCardIds() const {
  std::vector<std::string> ids;
  for (const Handle<CardSkillContainer>& built : cardSkills) ids.push_back(built->Card().id);
  return ids;
}

}  // namespace vorrak
