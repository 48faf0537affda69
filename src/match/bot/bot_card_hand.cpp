/*
 * Plays a bot's battle cards. RegisterCards comes first, as it supplies both the deck and the
 * handler through which UseACard casts. UseACard then draws a random card that the bot can pay
 * for, checks it against the people's plasma spending and looks for a target. A card that was cast
 * leaves the deck until its cooldown routine puts it back.
 */
#include "match/bot/bot_card_hand.h"

#include "content/player/player.h"
#include "content/stores/card_skill_data_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/bot/bot_builder.h"
#include "match/lanes/lane_sides.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/card_skills_server_handler.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr int kCardLevels = 6;

}  // namespace

void BotCardHand::RegisterCards(CardSkillsServerHandler& handler) {
  cardServerHandler = handler;
  handler.RegisterCards(player.LoadoutData.Cards(), player);
  for (const std::string& group : player.LoadoutData.Cards()) {
    // The level is drawn once for each group and then stays. A draw of 3 for a group "frost" gives
    // "frost_03".
    battleCards.push_back(fmt::format("{}_0{}", group, Random::Shared().Next(kCardLevels)));
  }
}

void BotCardHand::HoldToThePeople(ServerGameLogic& logic, std::optional<int> lead) {
  this->logic = &logic;
  leadOverPeople = lead;
}

bool BotCardHand::UseACard(LaneId targetLane) {
  const std::shared_ptr<CardSkill> card = GetAvailableCard();
  // Only the drawn card is checked. If it is held back, no cheaper one is tried in this call, and
  // it stays in the deck.
  if (card && WouldOutspendThePeople(card->Configuration.PlasmaCharges)) return false;
  const Handle<UnitInfo> target = card ? ChooseCardTarget(*card, targetLane, player.LaneID()) : nullptr;
  if (!target) return false;

  Log::Message("Bot {}({}) is casting card {} on lane {}", player.accountName, player.LaneID(), card->id,
               targetLane);
  cardServerHandler->ExecuteCardInternal(card->id, 0, targetLane, target->Position(), player.LaneID(),
                                         Peer::Server());
  StartRoutine(CardCooldown(card->id));
  return true;
}

bool BotCardHand::WouldOutspendThePeople(int plasma) const {
  if (!leadOverPeople || !logic || !cardServerHandler) return false;
  const auto spentBy = [&](const Player& someone) {
    return cardServerHandler->PlasmaSpentBy(someone.LaneID());
  };
  const std::optional<int> theirs = OtherSidesSpendingForEachLane(*logic, player, spentBy);
  // With a lead of 0, 4 plasma spent and 6 on the other side, a card for 2 is allowed and one for
  // 3 is not.
  return theirs && spentBy(player) + plasma > *theirs + *leadOverPeople;
}

std::shared_ptr<CardSkill> BotCardHand::GetAvailableCard() {
  // Shuffles the deck itself, whose order means nothing elsewhere, so the first affordable card is
  // a random one.
  Random::Shared().Shuffle(battleCards);
  for (const std::string& id : battleCards) {
    auto card = CardSkillDataStore::Instance()->GetCardByID(id);
    if (card && card->Configuration.PlasmaCharges <= player.ChargesAvailable()) return card;
  }
  return nullptr;
}

// The id is taken by value because the routine still needs it after the wait, when the caller's
// card may be gone.
Task BotCardHand::CardCooldown(std::string battleCard) {
  std::erase(battleCards, battleCard);
  co_await Seconds(kCardCooldown);
  battleCards.push_back(battleCard);
}

}  // namespace vorrak
