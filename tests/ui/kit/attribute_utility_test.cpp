/*
 * Checks how display settings are looked up by attribute, first in a small config with a duplicate
 * and a gap, then in the game's own config.
 */
#include "ui/kit/attribute_utility.h"
#include "support/common/test_world.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

TEST(AttributeUtility, FindsNothingBeforeAConfigIsSetAndThenTheFirstRowOfEachAttribute) {
  TestWorld world;
  EXPECT_EQ(AttributeUtility::GetSettings(AttributeType::Damage), nullptr);

  // Damage has two rows, and the sword of the first must win over the arrow of the second.
  Assets::Provide("settings/test_attributes", R"(
type: AttributeConfig
attributeSettings:
  - {attribute: Damage, textcolor: enemy, attributeName: Attributes/Damage, icon: icons/sword}
  - {attribute: Damage, textcolor: gold, attributeName: Attributes/Buff, icon: icons/up}
  - {attribute: Heal, textcolor: plasma, attributeName: Attributes/Heal, icon: icons/plus}
)");
  AttributeUtility::SetConfig(Assets::Load<AttributeConfig>("settings/test_attributes"));
  const AttributeSettings* damage = AttributeUtility::GetSettings(AttributeType::Damage);
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->icon.name, "icons/sword");
  EXPECT_EQ(damage->attributeName.name, "Attributes/Damage");
  EXPECT_EQ(AttributeUtility::GetSettings(AttributeType::Heal)->icon.name, "icons/plus");
  // An attribute without a row gives null even when a config is set, so callers have to check.
  EXPECT_EQ(AttributeUtility::GetSettings(AttributeType::Cooldown), nullptr);
}

TEST(AttributeUtility, TheGamesConfigCoversEveryAttribute) {
  TestWorld world;
  AttributeUtility::SetConfig(Assets::Load<AttributeConfig>("settings/attributes"));
  for (const AttributeType attribute : EnumValues<AttributeType>()) {
    // Nothing is the one value that may lack a row. The check below does not stop the loop, so one
    // run names every gap.
    if (attribute == AttributeType::Nothing) continue;
    EXPECT_NE(AttributeUtility::GetSettings(attribute), nullptr) << fmt::format("{}", attribute);
  }
}

}  // namespace
}  // namespace vorrak
