/*
 * Loads a card's ordered level ids and converts between a level, counted from 0, and its id.
 */
#include "skills/cards/card_group.h"

#include <algorithm>

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(CardGroup);

void CardGroup::Describe(Type<CardGroup>& type) {
  type.Field("id", &CardGroup::cardID)
      .Field("rarity", &CardGroup::rarity)
      .Field("cardType", &CardGroup::cardType)
      .Field("levels", &CardGroup::cardskillIDs);
}

std::string_view CardGroup::GroupOf(std::string_view cardSkillID) {
  constexpr std::size_t kSuffixLength = 3;
  // The min keeps a short id from wrapping the unsigned length: "frost_02" gives "frost", and "ab"
  // gives an empty group.
  return cardSkillID.substr(0, cardSkillID.size() - std::min(cardSkillID.size(), kSuffixLength));
}

void CardGroup::OnLoaded() {
  if (cardID.empty()) cardID = name;
  // GetIDForLevel relies on this, as it subtracts 1 from the size.
  if (cardskillIDs.empty()) throw DataError("a card needs at least one level");
}

const std::string& CardGroup::GetIDForLevel(int level) const {
  // Clamps at both ends: with three levels, -1 gives the first and 5 the last.
  return cardskillIDs.at(std::min<std::size_t>(std::max(level, 0), cardskillIDs.size() - 1));
}

int CardGroup::GetLevelForCardID(std::string_view id) const {
  const auto found = std::ranges::find(cardskillIDs, id);
  return found == cardskillIDs.end() ? -1 : static_cast<int>(found - cardskillIDs.begin());
}

}  // namespace vorrak
