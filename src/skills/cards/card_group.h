#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/enum_names.h"

namespace vorrak {

enum class CardRarity { Common, Uncommon, Rare };
VORRAK_ENUM(CardRarity, Common, Uncommon, Rare)

enum class CardType { Buff, Heal, Damage, Debuff, Control };
VORRAK_ENUM(CardType, Buff, Heal, Damage, Debuff, Control)

// A battle card as decks and inventories know it, with the card skill of each of its levels.
class CardGroup : public Asset {
 public:
  static void Describe(Type<CardGroup>& type);

  // A card skill's id without its level suffix. Empty for an id too short to have one.
  static std::string_view GroupOf(std::string_view cardSkillID);

  void OnLoaded() override;

  // A level past the last gives the last.
  const std::string& GetIDForLevel(int level) const;
  // -1 for the id of another group.
  int GetLevelForCardID(std::string_view id) const;
  bool ContainsID(std::string_view id) const { return GetLevelForCardID(id) >= 0; }

  // The asset's name unless authored.
  std::string cardID;
  CardRarity rarity = CardRarity::Common;
  CardType cardType = CardType::Buff;
  // Level 0 first.
  std::vector<std::string> cardskillIDs;
};

}  // namespace vorrak
