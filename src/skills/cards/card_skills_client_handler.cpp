/*
 * Sends the player's deck and plays to the server and casts plays on this client's own copies of
 * the cards. A local play is cast at once with a seed drawn here, while one reported by the server
 * brings the server's seed; both run through ExecuteCardCallback. A lane's deck must have come in
 * through RegisterCardsCallback first, since the cast looks the card up there.
 */
#include "skills/cards/card_skills_client_handler.h"

#include "content/stores/card_skill_data_store.h"
#include "engine/engine.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skills_container.h"
#include "units/match_context.h"
#include "units/match_presenter.h"

namespace vorrak {

VORRAK_TYPE(CardSkillsClientHandler);

// The call names must match the strings that the server handler passes to View().Call.
void CardSkillsClientHandler::Describe(Type<CardSkillsClientHandler>& type) {
  type.Field("cardTelegraphPrefab", &CardSkillsClientHandler::cardTelegraphPrefab)
      .Call("RegisterCardsCallback", &CardSkillsClientHandler::RegisterCardsCallback, From::Server)
      .Call("ExecuteCardCallback", &CardSkillsClientHandler::ExecuteCardCallback, From::Server)
      .Call("CardCooldownCallback", &CardSkillsClientHandler::CardCooldownCallback, From::Server);
}

void CardSkillsClientHandler::RegisterCardsWithServer(const std::vector<std::string>& cardNames) {
  View().Call("RegisterPlayerCardsCallback", To::Server, cardNames);
}

void CardSkillsClientHandler::RegisterCardsCallback(const std::vector<std::string>& cardIds,
                                                    std::int8_t laneId) {
  const Handle<CardSkillDataStore> store = CardSkillDataStore::Instance();
  std::vector<std::shared_ptr<CardSkill>> deck;
  // A null entry is dropped later, in SetupCard.
  for (const std::string& id : cardIds) deck.push_back(store->GetCardByID(id));
  cardHandler.RegisterPlayerCards(deck, laneId);
}

void CardSkillsClientHandler::ExecuteCard(std::int8_t targetLane, const std::string& cardID,
                                          int handSlotIndex, Vec3 position, std::int8_t casterLaneID) {
  View().Call("ExecuteCard", To::Server, cardID, handSlotIndex, targetLane, position, casterLaneID);
  // The server leaves the sender out when it passes a play on, so without this line the player
  // would not see their own card. It does not wait for the server to accept the play.
  ExecuteCardCallback(casterLaneID, targetLane, position, cardID, DrawCastSeed());
}

void CardSkillsClientHandler::ExecuteCardCallback(std::int8_t ownerLane, std::int8_t targetLane,
                                                  Vec3 position, const std::string& cardId, int rndSeed) {
  // The player's own hand may name another level than the one that the server registered.
  const Handle<CardSkillsContainer> deck = cardHandler.CardsOf(ownerLane);
  // Looks up by group: a play of "card_meteor_05" finds a registered "card_meteor_03", and that
  // one is cast.
  const CardSkill* card = deck ? deck->FindByGroup(CardGroup::GroupOf(cardId)) : nullptr;
  cardHandler.ExecuteCard(ownerLane, targetLane, card ? card->id : cardId, position, rndSeed);

  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  if (presenter && card && cardTelegraphPrefab) {
    presenter->ShowCardCast(cardTelegraphPrefab, position, *card, ownerLane, targetLane);
  }
  // Carries the id as the play named it, which may be of another level than the card that was
  // cast.
  CardExecuted.Raise(cardId);
}

void CardSkillsClientHandler::CardCooldownCallback(const std::string& cardName, int handSlotIndex) {
  CardAvailable.Raise(cardName, handSlotIndex);
}

}  // namespace vorrak
