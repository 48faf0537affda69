/*
 * Receives decks and plays from clients, ties each to the player who sent it, and decides what
 * happens. A deck is cut to what the player may use and built; once every participant has one, the
 * decks go out to the clients. An accepted play is charged, put on cooldown, passed on and cast
 * here, in that order. Cooldowns and spent plasma are kept by lane, and the card used is the
 * registered one.
 */
#include "skills/cards/card_skills_server_handler.h"

#include <algorithm>
#include <ranges>

#include "content/player/player.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/engine.h"
#include "net/network_view.h"
#include "skills/cards/card_skills_container.h"
#include "skills/cards/deck_system_utility.h"
#include "units/lanes/lane_utility.h"
#include "units/match_authority.h"
#include "units/match_context.h"

namespace vorrak {

VORRAK_TYPE(CardSkillsServerHandler);

void CardSkillsServerHandler::Describe(Type<CardSkillsServerHandler>& type) {
  type.Call("RegisterPlayerCardsCallback", &CardSkillsServerHandler::RegisterPlayerCardsCallback,
            From::Client)
      .Call("ExecuteCard", &CardSkillsServerHandler::ExecuteCard, From::Client);
}

void CardSkillsServerHandler::RegisterPlayerCardsCallback(const std::vector<std::string>& cardNames,
                                                          CallInfo info) {
  // A call from a sender who is not a player is ignored.
  if (const Player* player = MatchContext::Authority()->GetPlayer(info.sender))
    RegisterCards(cardNames, *player);
}

void CardSkillsServerHandler::RegisterCards(const std::vector<std::string>& cardNames, const Player& player) {
  const Handle<CardSkillDataStore> store = CardSkillDataStore::Instance();
  std::vector<std::shared_ptr<CardSkill>> deck;
  std::string listing;
  // A player who came with a loadout plays only its cards, which the server has held to what it owns.
  const auto isInLoadout = [&](const std::string& group) {
    return !player.LoadoutData.SelectedCards ||
           std::ranges::count(*player.LoadoutData.SelectedCards, group) > 0;
  };
  // The filter runs before the limit, so names outside the loadout use up no places. With a deck
  // size of 8, ten names of which three are not in the loadout give seven cards.
  for (const std::string& group :
       cardNames | std::views::filter(isInLoadout) | std::views::take(DeckSystemUtility::DeckSize())) {
    // A null card still counts towards the limit, but is left out of the log and skipped when the
    // set is built.
    const auto& card = deck.emplace_back(store->GetCardByGroupIDAndAccount(group, player.playerAccountID));
    if (card) listing += group + " \n";
  }
  LogInfo("Registering {} cards : \n{}", player.accountName, listing);
  // Stopping here on a repeated deck keeps the test below from passing a second time while the set
  // count stays the same.
  if (!cardHandler.RegisterPlayerCards(deck, player.LaneID())) return;
  if (std::ssize(cardHandler.GetCards()) == MatchContext::Authority()->NumTotalParticipants()) {
    AllPlayersRegistered();
  }
}

void CardSkillsServerHandler::AllPlayersRegistered() {
  LogInfo("Registering cards for other players");
  for (const auto& [lane, set] : cardHandler.GetCards()) {
    // Sends the ids of the built cards, with their level suffix, unlike the group ids that came
    // in. A client builds its own lane's set from this call too, since sending its deck builds
    // nothing.
    View().Call("RegisterCardsCallback", To::Others, set->GetCardIds(), lane);
  }
}

void CardSkillsServerHandler::ExecuteCard(const std::string& cardID, int handSlotIndex,
                                          std::int8_t targetLane, Vec3 position, std::int8_t casterLane,
                                          CallInfo info) {
  const Player* player = MatchContext::Authority()->GetPlayer(info.sender);
  // The lane in the call must be the sender's own, so a client can play only from its own lane.
  if (!player || player->LaneID() != casterLane) return;
  ExecuteCardInternal(cardID, handSlotIndex, targetLane, position, casterLane, info.sender);
}

bool CardSkillsServerHandler::ExecuteCardInternal(const std::string& cardID, int handSlotIndex,
                                                  std::int8_t targetLane, Vec3 position,
                                                  std::int8_t ownerLane, Peer casterPlayer) {
  const Handle<IMatchAuthority> authority = MatchContext::Authority();
  Player* owner = authority->GetPlayer(ownerLane);
  const Handle<CardSkillsContainer> deck = cardHandler.CardsOf(ownerLane);
  // Turns away lanes that do not exist and positions with a NaN or infinite coordinate before they
  // reach the cast or the other clients.
  if (!owner || !deck || !LaneUtility::Get(targetLane) || !IsFinite(position)) return false;
  // The level is the one that was registered, whichever the play names.
  const CardSkill* card = deck->FindByGroup(CardGroup::GroupOf(cardID));
  // Exactly enough is accepted: a cost of 4 passes with 4 charges and fails with 3.
  if (!card || owner->ChargesAvailable() < card->Configuration.PlasmaCharges) return false;
  // Tests and reserves in one step, as emplace fails while the pair is still waiting. It is the
  // last check because it changes state: a refusal after it would leave the card locked with no
  // routine to free it.
  if (!cardsInCooldown.emplace(ownerLane, card->id).second) return false;

  owner->SubstractPlasma(static_cast<float>(card->Configuration.PlasmaCharges));
  plasmaSpent[ownerLane] += card->Configuration.PlasmaCharges;
  StartRoutine(WaitForCardCooldown(ownerLane, card->id, handSlotIndex));
  // Clients replay the cast before they hear of the health and deaths that come of it.
  const int seed = DrawCastSeed();
  // The same seed goes to the clients and into the cast below, so that what is drawn from it can
  // agree.
  View().Call("ExecuteCardCallback", authority->GetPlayersExcept(casterPlayer), ownerLane, targetLane,
              position, card->id, seed);
  cardHandler.ExecuteCard(ownerLane, targetLane, card->id, position, seed);
  return true;
}

int CardSkillsServerHandler::PlasmaSpentBy(std::int8_t lane) const {
  const auto found = plasmaSpent.find(lane);
  // Uses find because operator[] would add an entry for a lane that has spent nothing.
  return found == plasmaSpent.end() ? 0 : found->second;
}

// Takes the id by value, since the routine outlives the call that started it.
Task CardSkillsServerHandler::WaitForCardCooldown(std::int8_t laneId, std::string cardID, int handSlotIndex) {
  // Waits the common kCardCooldown; the card's own CoolDown is for display.
  co_await Seconds(kCardCooldown);
  // Freed before the client is told, so a play sent on that news finds the card ready. The owner
  // is looked up only after the wait, as the player may be gone by then; the card is freed either
  // way.
  cardsInCooldown.erase({laneId, cardID});
  if (const Player* owner = MatchContext::Authority()->GetPlayer(laneId)) {
    View().Call("CardCooldownCallback", owner->networkPlayer, cardID, handSlotIndex);
  }
}

}  // namespace vorrak
