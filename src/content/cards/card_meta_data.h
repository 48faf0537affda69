// What the screens show of each card. The client downloads it as JSON with these field names.
#pragma once

#include <string>
#include <vector>

#include "engine/assets.h"

namespace vorrak {

enum class AttributeType;

struct CardSkillData {
  static void Describe(Type<CardSkillData>& type);

  std::string cardGroupId;
  // Empty when the card summons nothing.
  std::string summonId;
};

// One row of a card's table.
struct CardSkillAttribute {
  static void Describe(Type<CardSkillAttribute>& type);

  AttributeType attributeType{};
  std::string displayName;
  // By card level, counted from 0.
  std::vector<std::string> values;
};

struct CardMetaData {
  static void Describe(Type<CardMetaData>& type);

  // The card group's id.
  std::string iD;
  std::string displayName;
  std::string description;
  // The cost that the collection shows.
  int plasma = 0;
  std::vector<CardSkillData> skillData;
  std::vector<CardSkillAttribute> attributes;
};

class CardMetaDatas : public Asset {
 public:
  static void Describe(Type<CardMetaDatas>& type);

  std::vector<CardMetaData> cardDatas;
};

}  // namespace vorrak
