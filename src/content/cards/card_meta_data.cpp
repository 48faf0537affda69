/*
 * Ties the members of the card records to the field names under which they are stored, with the
 * skill and attribute records nested inside each card.
 */
#include "content/cards/card_meta_data.h"

#include "engine/describe.h"
#include "units/unit_data.h"

namespace vorrak {

VORRAK_TYPE(CardMetaDatas);

void CardSkillData::Describe(Type<CardSkillData>& type) {
  type.Field("cardGroupId", &CardSkillData::cardGroupId).Field("summonId", &CardSkillData::summonId);
}

void CardSkillAttribute::Describe(Type<CardSkillAttribute>& type) {
  type.Field("attributeType", &CardSkillAttribute::attributeType)
      .Field("displayName", &CardSkillAttribute::displayName)
      .Field("values", &CardSkillAttribute::values);
}

void CardMetaData::Describe(Type<CardMetaData>& type) {
  // The quoted names are the data format and the member pointers are the code. Renaming a member
  // leaves existing data readable, but changing a string breaks the match with it.
  type.Field("iD", &CardMetaData::iD)
      .Field("displayName", &CardMetaData::displayName)
      .Field("description", &CardMetaData::description)
      .Field("plasma", &CardMetaData::plasma)
      .Field("skillData", &CardMetaData::skillData)
      .Field("attributes", &CardMetaData::attributes);
}

void CardMetaDatas::Describe(Type<CardMetaDatas>& type) {
  type.Field("cardDatas", &CardMetaDatas::cardDatas);
}

}  // namespace vorrak
