/*
 * Keeps one set of built cards for each lane and sends a play to the set of the lane that played
 * it. Registration comes first: a play from a lane without a set is dropped silently. The sets sit
 * under one parent object, made at the first registration.
 */
#include "skills/cards/card_skills_handler.h"

#include <algorithm>

#include "engine/engine.h"
#include "skills/cards/card_skills_container.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {

bool CardSkillsHandler::RegisterPlayerCards(std::span<const std::shared_ptr<CardSkill>> deck,
                                            std::int8_t laneId) {
  // Tested before anything is created, so a refused second deck leaves no objects behind.
  if (CardsOf(laneId)) {
    LogWarning("Already registered cards for this player: {}", int{laneId});
    return false;
  }
  if (!parentObject) parentObject = GameObject::Create("Card Skills Container Parent");
  GameObject& object = GameObject::Create(fmt::format("Lane {} Cards", int{laneId}), parentObject);
  auto& set = object.AddComponent<CardSkillsContainer>();
  set.Fill(deck);
  // The lane is taken even if each card of the deck was null and the set is empty.
  cards.emplace_back(laneId, set);
  return true;
}

void CardSkillsHandler::ExecuteCard(std::int8_t ownerLane, std::int8_t targetLane, std::string_view cardID,
                                    Vec3 position, int rndSeed) {
  const Handle<CardSkillsContainer> set = CardsOf(ownerLane);
  if (!set) return;
  const bool isHome = LaneUtility::IsSameTeam(ownerLane, targetLane);
  set->CastCardSkill(cardID, {position, isHome ? UnitFaction::Defender : UnitFaction::Attacker, ownerLane,
                              targetLane, rndSeed});
}

Handle<CardSkillsContainer> CardSkillsHandler::CardsOf(std::int8_t laneId) const {
  const auto found = std::ranges::find(cards, laneId, &LaneCards::first);
  return found == cards.end() ? nullptr : found->second;
}

}  // namespace vorrak
