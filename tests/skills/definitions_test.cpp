/*
 * Checks what skills, mods and cards become once they are read from YAML. Load gives each text a
 * path of its own and loads it back as an asset, so defaults, inheritance and complaints about
 * mistakes all come into play. The later tests go on to the sums built on such data: values by
 * wave, ratings, card levels and the text of card details.
 */
#include "content/settings/deck_system_settings.h"
#include "skills/actions/skill_rating_calculator.h"
#include "skills/cards/card_details_data.h"
#include "skills/cards/deck_system_utility.h"
#include "skills/casters/skill.h"
#include "skills/effects/per_wave_stat_data.h"
#include "skills/effects/unit_mod.h"
#include "support/common/test_world.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SkillDefinitions : public testing::Test {
 protected:
  template <class T>
  std::shared_ptr<T> Load(const std::string& yaml) {
    // Paths count up from test/asset1 in each test. The extension test relies on this when it
    // names its parent and expects the id asset2.
    const std::string path = fmt::format("test/asset{}", ++loaded);
    Assets::Provide(path, yaml);
    return Assets::Load<T>(path);
  }

  TestWorld world;
  int loaded = 0;
};

TEST_F(SkillDefinitions, EffectsThatNoOutputNamesAreTheMainOnes) {
  // Ring and Echo follow Hit, so they are not main and take their target from the input unless
  // they name one, as Echo does. Both is named by onKill too, but its main: true wins.
  const auto skill = Load<Skill>(R"(
type: Skill
effects:
  Hit: {damage: {amount: 5}, onHit: [Echo, Ring], onKill: [Both]}
  Ring: {sound: bell}
  Echo: {sound: cave, target: TargetSelf}
  Both: {heal: {amount: 1}, main: true}
)");
  using enum SkillEffectTargetType;
  std::vector<std::pair<bool, SkillEffectTargetType>> found;
  for (const SkillEffect& effect : skill->Effects) found.emplace_back(effect.IsMain, effect.Target);
  EXPECT_THAT(found, ElementsAre(std::pair{true, TargetMain}, std::pair{false, TargetFromInput},
                                 std::pair{false, TargetSelf}, std::pair{true, TargetMain}));
  // Followers are positions in Effects, in the order of definition: Ring is 1 and Echo 2, though
  // onHit lists Echo first.
  EXPECT_THAT(skill->Effects[0].Output.Followers(OutputEvents::OnHit), ElementsAre(1, 2));
  EXPECT_THAT(skill->GetAllSounds(), ElementsAre(Sound{"bell"}, Sound{"cave"}));
}

TEST_F(SkillDefinitions, AnExtensionChangesOneNumberAndLeavesItsParentAlone) {
  const auto first =
      Load<Skill>("{type: Skill, effects: {Hit: {damage: {amount: 5, crit: 20}}, Ring: {sound: a}}}");
  // Hit is merged field by field, which keeps the crit of 20, while null removes Ring.
  const auto second =
      Load<Skill>("{extends: test/asset1, effects: {Hit: {damage: {amount: 9}}, Ring: null}}");
  ASSERT_EQ(second->Effects.size(), 1u);
  EXPECT_EQ(second->Effects[0].DamageAction->Amount, 9);
  EXPECT_EQ(second->Effects[0].DamageAction->CriticalChance, 20);
  EXPECT_EQ(first->Effects[0].DamageAction->Amount, 5);
  EXPECT_EQ(second->SkillID(), "asset2");
}

TEST_F(SkillDefinitions, MistakesFailWhenTheAssetLoads) {
  // Each body is added to a bare skill and paired with a part of the message it must cause. An
  // effect with no action and one with two get the same complaint.
  const std::pair<const char*, const char*> cases[] = {
      {"effects: {A: {sound: a, onHit: [B]}}", "there is no effect 'B'"},
      {"effects: {A: {target: TargetSelf}}", "needs one of"},
      {"effects: {A: {sound: a, damage: {}}}", "needs one of"},
      {"effects: {A: {sound: a, trigger: {delay: 1, chance: 5}}}", "only one trigger"},
      {"effects: {A: {sound: a, trigger: {animation: Strike}}}", "which the clip lacks"},
      {"effects: {A: {damage: {}, area: {falloff: lots}}}", "a number or a percentage"},
      {"config: {clip: {triggers: {Strike: 0.5}}}", "need a length"},
      {"config: {filters: [HasMod]}", "needs a value"},
  };
  for (const auto& [body, complaint] : cases) {
    const std::string yaml = fmt::format("type: Skill\n{}", body);
    EXPECT_THAT([&] { Load<Skill>(yaml); }, ThrowsMessage<DataError>(HasSubstr(complaint))) << body;
  }
}

TEST_F(SkillDefinitions, AModReadsPercentagesAndKnowsItsKindOfTick) {
  const auto mod =
      Load<UnitMod>("{type: UnitMod, carrier: {stats: {moveSpeed: -25%, defense: 5}, heal: {amount: 2}}}");
  const ModStatChangesData& stats = mod->ModEffect.StatChanges;
  EXPECT_TRUE(stats.MoveSpeed.IsMultiplier);
  EXPECT_FALSE(stats.Defense.IsMultiplier);
  // Signs are kept, and percentages and plain numbers are added alike: -25 + 5 = -20.
  EXPECT_EQ(stats.GetAbsoluteValueOfAllDeltas(), -20);
  EXPECT_EQ(mod->Configuration.Type, ModDamageHealType::Heal);
}

TEST_F(SkillDefinitions, AmountsFollowTheWave) {
  MatchContext::Current().wave = 5;
  // At wave 5 the curve gives 5 x 0.4 = 2, going on in a line past its last point. With multiply
  // that makes 10 x 2 = 20, without it 10 + 2 = 12.
  const std::string curve = "type: WaveValueModifier\ncurve: {0: 0, 1: 0.4, ease: Linear}\n";
  EXPECT_FLOAT_EQ(Load<ValueModifier>(curve + "multiply: true")->ModifyValue(10), 20);
  EXPECT_FLOAT_EQ(Load<ValueModifier>(curve)->ModifyValue(10), 12);
  // Each wave adds one step more than the last: wave 5 gives 100 + 10 x (1 + 2 + 3 + 4) = 200.
  // Waves up to 1 keep the base.
  for (auto [wave, power] : {std::pair{-1, 100}, {1, 100}, {2, 110}, {3, 130}, {5, 200}}) {
    EXPECT_EQ((PerWaveStatData{100, 10}.GetPowerForWave(wave)), power) << "wave " << wave;
  }
  // Wave by wave in single precision: 100.3 + 0 x 2.35 + 1 x 2.35 + ... + 24 x 2.35.
  EXPECT_EQ((PerWaveStatData{100.3f, 2.35f}.GetPowerForWave(25)), 0x1.92a666p+9f);
}

TEST_F(SkillDefinitions, RatingsWeighRateRangeAndArea) {
  // At a cooldown of 2 the crit share raises 100 to 110; a cooldown of 0 gives a finite 20 times
  // that. A radius of 4 multiplies by 5. Range picks the column and adds to the value: 100 x 1.02
  // x 1.02 = 104.04 at 2, 100 x 1.07 x 1.07 = 114.49 at 7. Healing is amount times crit: 100 x 30%
  // = 30, or 10 x 50% = 5 through a mod.
  const struct {
    const char* config;
    const char* effects;
    std::array<float, 4> meleeMidFarHealing;
  } cases[] = {
      {"cooldown: 2", "A: {damage: {amount: 100, crit: 10}}", {110, 0, 0, 0}},
      {"cooldown: 0", "A: {damage: {amount: 100, crit: 10}}", {2200, 0, 0, 0}},
      {"cooldown: 2",
       "A: {damage: {amount: 100, crit: 10}, area: {radius: 4}}, B: {sound: a}",
       {550, 0, 0, 0}},
      {"cooldown: 2, targeting: {range: 2}", "A: {damage: {amount: 100}}", {0, 104.04f, 0, 0}},
      {"cooldown: 2, targeting: {range: 7}", "A: {damage: {amount: 100}}", {0, 0, 114.49f, 0}},
      {"cooldown: 2", "A: {heal: {amount: 100}}", {0, 0, 0, 0}},
      {"cooldown: 2", "A: {heal: {amount: 100, crit: 30}}", {0, 0, 0, 30}},
      {"cooldown: 2",
       "A: {action: ApplyMod, mod: {name: m, carrier: {heal: {amount: 10}}}, heal: {crit: 50}}",
       {0, 0, 0, 5}},
      {"cooldown: 2", "", {0, 0, 0, 0}},
  };
  for (const auto& [config, effects, expected] : cases) {
    const auto skill = Load<Skill>(
        fmt::format("{{type: Skill, config: {{length: 1, {}}}, effects: {{{}}}}}", config, effects));
    const SkillRatingCalculator rate(*skill);
    const std::array found{rate.GetMeleeRating(), rate.GetMidRangedRating(), rate.GetFarRangedRating(),
                           rate.GetHealingRating()};
    EXPECT_THAT(found, testing::Pointwise(testing::FloatNear(0.01f), expected)) << config << "; " << effects;
  }
}

TEST_F(SkillDefinitions, CardLevelsStopAtTheEndOfTheirTables) {
  const auto group = Load<CardGroup>("{type: CardGroup, levels: [a_00, a_01, a_02]}");
  // Levels are positions counted from 0, and one past the end gives the last card.
  EXPECT_EQ(group->GetIDForLevel(7), "a_02");
  EXPECT_EQ(group->GetLevelForCardID("a_01"), 1);
  EXPECT_FALSE(group->ContainsID("b_01"));
  EXPECT_EQ(CardGroup::GroupOf("a"), "");

  const auto settings = std::make_shared<DeckSystemSettings>();
  settings->rareCardsPerLevel = {1, 2, 4};
  settings->rareUpgradePricePerLevel = {0, 50, 200};
  DeckSystemUtility::Set(settings);
  constexpr CardRarity kRare = CardRarity::Rare;
  // The target is the entry of the next level, here 4: 4 - 1 = 3 cards are left, and 0.25 is the
  // share already owned, 1 / 4.
  EXPECT_EQ(DeckSystemUtility::GetCardsLeft(kRare, 1, 1), 3);
  EXPECT_EQ(DeckSystemUtility::GetCardsLeft(kRare, 9, 1), 0);
  EXPECT_EQ(DeckSystemUtility::GetPercentLeft(kRare, 1, 1), 0.25f);
  EXPECT_EQ(DeckSystemUtility::GetUpgradePriceForRarity(kRare, 2), 200);
  // -1 stands for no next level, as the tables end at 2. IsMaxLevel holds for that level alone,
  // not for one beyond it.
  EXPECT_EQ(DeckSystemUtility::GetRequiredCardsForNextLevel(kRare, 2), -1);
  for (int level : {1, 2, 3}) EXPECT_EQ(DeckSystemUtility::IsMaxLevel(kRare, level), level == 2);
}

TEST_F(SkillDefinitions, CardDetailsAreShownByTheirKind) {
  using enum CardDetailsData::DataType;
  // Numbers that are not negative get a plus sign, except 0 seconds, and a true in the last place
  // adds the percent sign. A Boolean that cannot be read gives a message instead of throwing.
  const std::pair<CardDetailsData, const char*> cases[] = {
      {{"", "12.5", Decimal, true}, "+12.50%"},
      {{"", "-3", Decimal}, "-3"},
      {{"", "0", Integer}, "+0"},
      {{"", "0", Seconds}, "0.00 sec"},
      {{"", "1.5", Seconds}, "+1.50 sec"},
      {{"", "True", Boolean}, "Yes"},
      {{"", "so", Boolean}, "Error parsing value."},
      {{"", "a+b", Text}, "a+b"},
  };
  for (const auto& [row, text] : cases) EXPECT_EQ(row.GetDataString(), text);
  EXPECT_EQ(cases[0].first.GetDisplayDataString(), "12.50%");
  for (const auto& [kind, numeric] :
       {std::pair{Text, false}, {Boolean, false}, {Decimal, true}, {Integer, true}, {Seconds, true}}) {
    EXPECT_EQ((CardDetailsData{"", "1", kind}.isNumeric()), numeric) << static_cast<int>(kind);
  }

  // The second minus the first: 15 - 10 = 5. A difference in seconds is shown without the unit.
  EXPECT_EQ(Difference({"", "10", Integer}, {"", "15", Integer})->GetDataString(), "+5");
  EXPECT_EQ(Difference({"", "2", Seconds}, {"", "1.5", Seconds})->GetDataString(), "-0.5");
  // Rows of different kinds have no difference, even with equal values, and the attempt is logged
  // as an error.
  EXPECT_FALSE(Difference({"", "2", Seconds}, {"", "2", Integer}));
  EXPECT_TRUE(world.TakeError("different data types"));
}

}  // namespace
}  // namespace vorrak
