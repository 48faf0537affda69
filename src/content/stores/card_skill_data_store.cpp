/*
 * Looks up battle cards, their groups and their localised texts. Cards and groups come straight
 * from two asset loaders, while the texts sit in one shared document that SetCardMetaDatas hands
 * in; until then the metadata lookups give null. From group to card the path is direct: the group
 * names the card id for a level. From card to group there is no link, so FindGroupOfCard scans the
 * groups, and card rarity and card metadata both depend on it.
 */
#include "content/stores/card_skill_data_store.h"

#include "content/cards/card_meta_data.h"
#include "content/stores/asset_loader.h"
#include "core/component_helpers.h"
#include "core/loc.h"
#include "match/protocol/card_level_verifier.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skill.h"

namespace vorrak {

VORRAK_TYPE(CardSkillDataStore);

void CardSkillDataStore::Describe(Type<CardSkillDataStore>& type) {
  type.Field("cardSkillLoader", &CardSkillDataStore::cardSkillLoader)
      .Field("cardGroupAssetLoader", &CardSkillDataStore::cardGroupAssetLoader);
}

Handle<CardSkillDataStore> CardSkillDataStore::Instance() {
  return FindInstance<CardSkillDataStore>();
}

// The balance document's values are written into the packaged cards, so there is only one place to look.
std::shared_ptr<CardSkill> CardSkillDataStore::GetCardByID(std::string_view id) const {
  return cardSkillLoader->GetAssetById<CardSkill>(id);
}

std::shared_ptr<CardSkill> CardSkillDataStore::GetCardByGroupIDAndLevel(std::string_view id,
                                                                        int level) const {
  const std::shared_ptr<CardGroup> group = GetCardGroup(id);
  // Two steps that can each miss: an unknown group ends here with null, otherwise the card id that
  // the group names for the level is looked up like any other.
  return group ? GetCardByID(group->GetIDForLevel(level)) : nullptr;
}

std::shared_ptr<CardSkill> CardSkillDataStore::GetCardByGroupIDAndAccount(
    const std::string& id, const std::string& accountID) const {
  // The verifier takes the account first and the group second, the reverse of this method's
  // parameters. Both are strings, so a swap would still compile.
  return GetCardByGroupIDAndLevel(id, CardLevelVerifier::GetCardLevelForUser(accountID, id));
}

std::shared_ptr<CardGroup> CardSkillDataStore::GetCardGroup(std::string_view id) const {
  return cardGroupAssetLoader->GetAssetById<CardGroup>(id);
}

CardRarity CardSkillDataStore::GetRarityByCardGroupID(std::string_view id) const {
  const std::shared_ptr<CardGroup> group = GetCardGroup(id);
  return group ? group->rarity : CardRarity::Uncommon;
}

CardRarity CardSkillDataStore::GetRarityByCardID(std::string_view id) const {
  const std::shared_ptr<CardGroup> group = FindGroupOfCard(id);
  return group ? group->rarity : CardRarity::Common;
}

std::vector<std::string> CardSkillDataStore::GetAllCardGroupIDs() const {
  return cardGroupAssetLoader->GetAllAssetIds();
}

std::vector<std::string> CardSkillDataStore::GetAllCardIDs() const {
  return cardSkillLoader->GetAllAssetIds();
}

std::vector<std::shared_ptr<CardSkill>> CardSkillDataStore::GetSelectableCardSkills() const {
  return cardSkillLoader->GetAllAssets<CardSkill>();
}

std::vector<std::shared_ptr<CardGroup>> CardSkillDataStore::GetSelectableCardGroups() const {
  return cardGroupAssetLoader->GetAllAssets<CardGroup>();
}

// Keeps the caller's document instead of copying it, so the localised texts show up for everyone
// who shares it. Passing null drops the old document, and the metadata lookups give null again.
void CardSkillDataStore::SetCardMetaDatas(std::shared_ptr<CardMetaDatas> datas) {
  cardMetaDatas = std::move(datas);
  RelocaliseCardMetaDatas();
  LogInfo("Card meta datas set.");
}

// Builds each key from the card's id and not from the text it replaces, so it can run again after
// every language change. A card "x" reads "CardInfo/x_name", and its first attribute
// "CardInfo/x_attribute0_displayName". Attributes are numbered by position, so reordering them
// changes which text each one gets.
void CardSkillDataStore::RelocaliseCardMetaDatas() {
  if (!cardMetaDatas) return;
  for (CardMetaData& card : cardMetaDatas->cardDatas) {
    const std::string prefix = "CardInfo/" + card.iD;
    card.displayName = Loc::Get(prefix + "_name");
    card.description = Loc::Get(prefix + "_description");
    for (std::size_t row = 0; row < card.attributes.size(); ++row) {
      card.attributes[row].displayName = Loc::Get(fmt::format("{}_attribute{}_displayName", prefix, row));
    }
  }
}

const CardMetaData* CardSkillDataStore::GetCardMetaDataByGroupId(std::string_view id) const {
  if (!cardMetaDatas) return nullptr;
  const auto found = std::ranges::find(cardMetaDatas->cardDatas, id, &CardMetaData::iD);
  // The result points into the document itself, so it must not be kept beyond the next
  // SetCardMetaDatas.
  return found == cardMetaDatas->cardDatas.end() ? nullptr : &*found;
}

const CardMetaData* CardSkillDataStore::GetCardMetaDataByCardId(std::string_view id) const {
  const std::shared_ptr<CardGroup> group = FindGroupOfCard(id);
  // The texts are filed under the group's cardID, so all levels of a group share one entry.
  return group ? GetCardMetaDataByGroupId(group->cardID) : nullptr;
}

Sprite CardSkillDataStore::GetCardSprite(std::string_view id) const {
  const std::shared_ptr<CardSkill> card = GetCardByID(id);
  return card ? card->info.PrimarySprite : Sprite{};
}

Sprite CardSkillDataStore::GetCardPortrait(std::string_view id) const {
  std::shared_ptr<CardSkill> card = GetCardByID(id);
  // The card id is tried first, so an id that names both a card and a group gives the card. A
  // group is shown by its card for level 0.
  if (!card) card = GetCardByGroupIDAndLevel(id, 0);
  return card ? card->info.SecondarySprite : Sprite{};
}

Sprite CardSkillDataStore::GetCardSquaredImage(std::string_view id) const {
  const std::shared_ptr<CardSkill> card = GetCardByID(id);
  return card ? card->info.SquareSprite : Sprite{};
}

// Fetches and walks all groups on each call, so avoid it in tight loops. If two groups contain the
// card, the first in the loader's order wins.
std::shared_ptr<CardGroup> CardSkillDataStore::FindGroupOfCard(std::string_view cardId) const {
  for (const std::shared_ptr<CardGroup>& group : GetSelectableCardGroups()) {
    if (group->ContainsID(cardId)) return group;
  }
  return nullptr;
}

}  // namespace vorrak
