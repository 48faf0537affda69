#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class AssetLoader;
class CardGroup;
class CardMetaDatas;
class CardSkill;
struct CardMetaData;
enum class CardRarity;

// Battle cards by id. A group's id is what a deck holds; each level of a group is a card with an id of its
// own. Cards are shared, and an unknown id gives nothing.
class CardSkillDataStore : public Component {
 public:
  static void Describe(Type<CardSkillDataStore>& type);
  static Handle<CardSkillDataStore> Instance();

  std::shared_ptr<CardSkill> GetCardByID(std::string_view id) const;
  // A level past the group's last gives the last.
  std::shared_ptr<CardSkill> GetCardByGroupIDAndLevel(std::string_view id, int level) const;
  // At the level that the match server has verified for that account.
  std::shared_ptr<CardSkill> GetCardByGroupIDAndAccount(const std::string& id,
                                                        const std::string& accountID) const;
  std::shared_ptr<CardGroup> GetCardGroup(std::string_view id) const;
  // Uncommon for an unknown group.
  CardRarity GetRarityByCardGroupID(std::string_view id) const;
  // Common for an unknown card.
  CardRarity GetRarityByCardID(std::string_view id) const;

  std::vector<std::string> GetAllCardGroupIDs() const;
  std::vector<std::string> GetAllCardIDs() const;
  std::vector<std::shared_ptr<CardSkill>> GetSelectableCardSkills() const;
  std::vector<std::shared_ptr<CardGroup>> GetSelectableCardGroups() const;
  // A card is named after its id.
  std::vector<std::string> GetCardNameList() const { return GetAllCardIDs(); }

  // Replaces the document's texts with localised ones.
  void SetCardMetaDatas(std::shared_ptr<CardMetaDatas> datas);
  // Reads those texts again, in the language chosen since.
  void RelocaliseCardMetaDatas();
  const CardMetaData* GetCardMetaDataByGroupId(std::string_view id) const;
  const CardMetaData* GetCardMetaDataByCardId(std::string_view id) const;

  Sprite GetCardSprite(std::string_view id) const;
  // Also takes a group's id.
  Sprite GetCardPortrait(std::string_view id) const;
  Sprite GetCardSquaredImage(std::string_view id) const;

 private:
  std::shared_ptr<CardGroup> FindGroupOfCard(std::string_view cardId) const;

  Handle<AssetLoader> cardSkillLoader;
  Handle<AssetLoader> cardGroupAssetLoader;
  std::shared_ptr<CardMetaDatas> cardMetaDatas;
};

}  // namespace vorrak
