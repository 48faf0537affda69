/*
 * Checks small presentation pieces that share nothing but the test world: animator speeds, the
 * frame rate label, a pooled object shown on demand, and cards turned into view models. The
 * component tests build an object from a text description, step the world so that it starts, then
 * call it and read the result off its children. The card tests cover two converters, one fed with
 * plain card data and one with the description that a scene object carries.
 */
#include "client_match/diagnostics/diagnostics_panels.h"
#include "client_match/hud/card_view_model.h"
#include "client_match/visuals/animators_speed_multiplier.h"
#include "client_match/visuals/scene_props.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/text.h"
#include "skills/cards/card_skills_container.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// Builds an object with two animators below it and reads their speeds, which is where the
// component's value shows.
class SpeedMultiplier : public testing::Test {
 protected:
  // Overwrites multiplierObject, so Speed() reads from the object built last. The frame stepped
  // here lets the component start and hand its value of 1 to the animators.
  AnimatorsSpeedMultiplier& Build(float multiplier) {
    multiplierObject = world.Build(fmt::format(R"(
AnimatorsSpeedMultiplier: {{Value: 1, ValueMultiplier: {}, WillSetValueOnStart: true}}
children: [{{name: Wheel, Animator: {{}}}}, {{name: Belt, Animator: {{}}}}]
)",
                                               multiplier));
    world.StepFrames();
    return *multiplierObject->GetComponent<AnimatorsSpeedMultiplier>();
  }
  float Speed(std::string_view name) {
    return multiplierObject->FindChild(name)->GetComponent<Animator>()->speed;
  }

  TestWorld world;
  Handle<GameObject> multiplierObject;
};

TEST_F(SpeedMultiplier, EasesTheAnimatorsTowardsANewSpeedByItsShareOfTheWay) {
  AnimatorsSpeedMultiplier& halfway = Build(0.5f);
  EXPECT_EQ(Speed("Wheel"), 1) << "the start gives the value itself";
  // With a multiplier of 0.5 each call covers half of what is left to 2: 1 + 0.5 * 1 = 1.5, then
  // 1.5 + 0.5 * 0.5 = 1.75. The target is never passed, but one call does not reach it either.
  for (float expected : {1.5f, 1.75f}) {
    halfway.SetValueScaled(2);
    EXPECT_FLOAT_EQ(Speed("Wheel"), expected);
    EXPECT_FLOAT_EQ(Speed("Belt"), expected);
  }
  // Value keeps the 2 as it was given, and the animators get 2 * 0.5 = 1.
  halfway.SetValue(2);
  EXPECT_EQ(halfway.Value, 2);
  EXPECT_FLOAT_EQ(Speed("Belt"), 1) << "a set value goes out times the multiplier";

  // A multiplier of 1 covers the whole way in a single call.
  AnimatorsSpeedMultiplier& whole = Build(1);
  whole.SetValueScaled(2);
  EXPECT_FLOAT_EQ(Speed("Wheel"), 2);
}

TEST(FrameRateReadout, ColoursTheRateByHowSmoothItIs) {
  constexpr Color kGreen{0, 1, 0, 1};
  constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
  constexpr Color kRed{1, 0, 0, 1};
  TestWorld world;
  GameObject& panel = world.Build("{FPSPanelManager: {FPSLabel: Now}, children: [{name: Now, Text: {}}]}");
  Text& label = *panel.FindChild("Now")->GetComponent<Text>();
  // The rates sit on the borders: 54 is still yellow and 54.5 already green, 30 is still yellow
  // and 29 red. A whole rate is written without a decimal.
  for (auto [framesPerSecond, text, colour] : {std::tuple{54.5, "54.5fps", kGreen},
                                               {54.0, "54fps", kYellow},
                                               {30.0, "30fps", kYellow},
                                               {29.0, "29fps", kRed}}) {
    // A single step as long as one frame at that rate is enough to change the reading, so the
    // label is not an average over earlier steps.
    world.Step(1 / framesPerSecond);
    EXPECT_EQ(label.GetText(), text);
    EXPECT_EQ(label.color, colour) << text;
  }
}

TEST(Instantiator, ShowsExactlyOneObjectOfItsPoolAtItsOrigin) {
  TestWorld world;
  Assets::Provide("test/spark", "name: Spark");
  GameObject& holder = world.Build(R"(
name: Holder
ObjectPool: {template: test/spark, poolAmount: 2, instantiateOnAwake: true, parentGO: .}
Instantiator: {pooler: .}
)");
  world.StepFrames();
  // Both pooled objects are shown, moved and scaled first, so the checks below fail unless the
  // call hides one of them and resets the other.
  for (const Handle<GameObject>& spark : holder.Children()) {
    spark->SetActive(true);
    spark->SetLocalPosition({3, 0, 0});
    spark->SetLocalScale(Vec3(2));
  }
  holder.GetComponent<Instantiator>()->Instantiate();
  int shown = 0;
  for (const Handle<GameObject>& spark : holder.Children()) {
    if (!spark->IsActiveSelf()) continue;
    ++shown;
    EXPECT_EQ(spark->LocalPosition(), Vec3());
    EXPECT_EQ(spark->LocalScale(), Vec3(1));
  }
  EXPECT_EQ(shown, 1);

  // Without a pool the call has to return normally and leave a log entry.
  GameObject& alone = world.Build("Instantiator: {}");
  alone.GetComponent<Instantiator>()->Instantiate();
  EXPECT_TRUE(world.HasLogged("No Pooler was found"));
}

TEST(CardViewModel, CarriesTheCardOverWithItsCooldownInWholeSeconds) {
  CardData card;
  card.id = "card_meteor_2";
  card.name = "Meteor";
  card.battlePrice = 120;
  card.gloamPrice = 12;
  card.roles = "Damage";
  // 7.9 has to come out as 7, which tells cutting off from rounding.
  card.cooldownTimeInSeconds = 7.9f;
  const CardInfo info = ConvertToViewModel(card);
  EXPECT_EQ(info.id, "card_meteor_2");
  EXPECT_EQ(info.name, "Meteor");
  EXPECT_EQ(info.battlePrice, 120);
  EXPECT_EQ(info.gloamPrice, 12);
  EXPECT_EQ(info.roles, "Damage");
  EXPECT_EQ(info.cooldownTimeInSeconds, 7);
}

TEST(CardViewModel, CarriesACardDescribedOnASceneObjectOver) {
  CardSceneInfo card;
  card.assetID = "card_meteor";
  card.cardName = "Meteor";
  card.shortDescription = "Damage";
  card.battlePointsCost = 120;
  card.gloamPointsCost = 12;
  // The negative case tells cutting off from rounding down: -7.9 gives -7, where a floor would
  // give -8.
  for (const auto& [cooldown, whole] : {std::pair{7.9f, 7}, {-7.9f, -7}, {15.0f, 15}, {0.4f, 0}}) {
    card.cooldown = cooldown;
    const CardInfo info = ConvertToViewModel(card, Sprite{"cards/card_meteor"});
    EXPECT_EQ(info.cooldownTimeInSeconds, whole) << cooldown;
    EXPECT_EQ(info.id, "card_meteor");
    EXPECT_EQ(info.name, "Meteor");
    EXPECT_EQ(info.roles, "Damage");
    EXPECT_EQ(info.battlePrice, 120);
    EXPECT_EQ(info.gloamPrice, 12);
    EXPECT_EQ(info.sprite, Sprite{"cards/card_meteor"});
  }
}

TEST(CardViewModel, ABuiltCardOfTheGameCarriesItsDescriptionOnItsObjectForTheSecondConverter) {
  TestWorld world;
  // The name and description expected below are Spanish, so the language is set before the card is
  // built.
  Localization::SetLanguage("Spanish");
  auto& cards = world.Build("{}").AddComponent<CardSkillsContainer>();
  cards.Fill(std::vector{Assets::Load<CardSkill>("cards/meteor/card_meteor_02")});
  // The container's host holds an object for the card, named after the asset without its folder.
  const Handle<GameObject> object = cards.Host().FindChild("card_meteor_02");
  ASSERT_TRUE(object);
  const Handle<CardSceneInfo> card = object->GetComponent<CardSceneInfo>();
  ASSERT_TRUE(card) << "the card's object describes it";
  EXPECT_FLOAT_EQ(card->shakeParameters.shakeIntensity, 0.008f);

  const CardInfo info = ConvertToViewModel(*card, Sprite{card->spriteName});
  EXPECT_EQ(info.id, "card_meteor_02");
  EXPECT_EQ(info.name, "Meteoro");
  EXPECT_EQ(info.roles, "Una roca cae y estalla, más fuerte en el centro.");
  EXPECT_EQ(info.sprite, Sprite{"cards/card_meteor"});
  EXPECT_EQ(info.cooldownTimeInSeconds, 15) << "every card comes back 15 s after it is played";
  EXPECT_EQ(info.battlePrice, 0);
  EXPECT_EQ(info.gloamPrice, 0);
}

}  // namespace
}  // namespace vorrak
