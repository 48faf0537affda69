/*
 * Checks basic values: JSON and binary streams, random draws, rotations, curves, text and dates.
 * The tests share no state, so they can run in any order. Text forms and the composed Euler
 * rotation must match exactly, while several computed numbers and vectors are allowed a small
 * tolerance.
 */
#include "engine/curve.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(Json, KeepsOrderAndTellsTextFromNumbers) {
  const std::string json = R"({"z":"1","a":1.50,"list":[true,null,"é\n"]})";
  const Value value = Value::ParseJson(json);
  EXPECT_TRUE(value["z"].IsString() && value["a"].IsNumber());
  // Equality with the input shows that z stays before a and that 1.50 keeps its last zero.
  EXPECT_EQ(value.ToJson(), json);
  for (const std::string& bad : {json.substr(0, 20), json + "x", std::string(), std::string(5000, '[')}) {
    EXPECT_THROW(Value::ParseJson(bad), DataError) << bad.substr(0, 40);
  }
}

TEST(Json, EscapesWhatJsonTextCannotHoldAndNothingElse) {
  for (const auto& [text, json] : std::vector<std::pair<std::string, std::string>>{
           {"plain text ~!", R"("plain text ~!")"},
           {"", R"("")"},
           {"say \"hi\"", R"("say \"hi\"")"},
           {"back\\slash", R"("back\\slash")"},
           {"tab\tline\n", R"("tab\tline\n")"},
           {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
           {"ñ", "\"ñ\""},
           {"bad \xff", "\"bad \xef\xbf\xbd\""},
       }) {
    EXPECT_EQ(Value(text).ToJson(), json) << json;
  }
  EXPECT_EQ(Value::ParseJson("[0,-12,3.5e2,7]").ToJson(), "[0,-12,3.5e2,7]");
}

TEST(BitStream, RoundTripsAndRefusesEveryTruncationAndWrongType) {
  const std::vector<std::string> words{"a", "", "ñ"};
  const BitStream sent = BitStream::Of(std::int8_t{-1}, INT32_MIN, 0.5, words, BitStream::Of(ViewId{7}));
  // The stream is taken by value, so reading moves on in a copy and the original can be cut
  // afterwards.
  const auto readAll = [&](BitStream stream) {
    EXPECT_EQ(stream.Read<std::int8_t>(), -1);
    EXPECT_EQ(stream.Read<int>(), INT32_MIN);
    EXPECT_EQ(stream.Read<double>(), 0.5);
    EXPECT_EQ(stream.Read<std::vector<std::string>>(), words);
    EXPECT_EQ(stream.Read<BitStream>().Read<ViewId>().id, 7);
  };
  readAll(sent);
  for (std::size_t size = 0; size < sent.Bytes().size(); ++size) {
    EXPECT_THROW(readAll(BitStream(std::span(sent.Bytes()).first(size))), WireError) << size;
  }
  EXPECT_THROW(BitStream::Of(1).Read<float>(), WireError);
}

TEST(Random, GivesTheSameDrawsEverywhere) {
  // The first two steps from seed 0 are 0xE220A8397B1DCDAF and 0x6E789E6AA1B965F4.
  Random random(0);
  // The high bits decide the draw: 0xE220A839 * 0x10000 / 2^32 gives 0xE220, where a remainder
  // would give 0xCDAF.
  EXPECT_EQ(random.Next(0x10000), 0xE220);
  EXPECT_NEAR(random.NextDouble(), 0x6E789E6A / 4294967296.0, 1e-9);

  std::set<int> seen;
  Random negative(-5);
  // Range leaves its upper bound out, so 2 must not turn up.
  for (int i = 0; i < 200; ++i) seen.insert(negative.Range(-1, 2));
  EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
}

// Euler angles turn about up, then right, then forward: the same rotation as the three single-axis turns
// composed, to the last bit.
TEST(Math, EulerAnglesComposeTheThreeAxisTurns) {
  const auto composed = [](Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) *
           glm::angleAxis(radians.z, kForward);
  };
  for (const float x : {0.0f, 17.5f, -90.0f, 123.4f, 359.9f, 725.0f}) {
    for (const float y : {0.0f, -33.3f, 90.0f, 181.0f, -400.0f}) {
      for (const float z : {0.0f, 5.0f, -170.25f, 270.0f}) {
        // Angles must not be brought into one turn first: -400 halves to -200, with a cosine of
        // -0.94, but -40 halves to -20, with +0.94. The rotation is the same, yet the quaternions
        // differ in sign.
        const Quat fast = FromEuler({x, y, z});
        const Quat reference = composed({x, y, z});
        EXPECT_EQ(fast, reference) << x << ", " << y << ", " << z;
      }
    }
  }
}

TEST(Math, RotationsAreLeftHandedAndEulerAnglesRoundTrip) {
  EXPECT_THAT(FromEuler({0, 90, 0}) * kForward, IsNear(kRight, 1e-5f));
  EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, IsNear(-kUp, 1e-5f));
  EXPECT_THAT(ToEuler(FromEuler({20, 250, 310})), IsNear(Vec3(20, 250, 310), 1e-2f));
  EXPECT_THAT(ToEuler(LookRotation({-1, 0, 0})), IsNear(Vec3(0, 270, 0), 1e-2f));
  // Opposite directions have a cross product of zero, which gives no axis, so one has to be
  // chosen.
  EXPECT_THAT(FromToRotation(kForward, -kForward) * kForward, IsNear(-kForward, 1e-5f));
  EXPECT_EQ(LookRotation({}), Quat());
  // Converting NaN to an integer is undefined in C++, so it needs a case of its own.
  EXPECT_EQ(Truncate(std::nan("")), 0);
  EXPECT_EQ(RoundHalfToEven(2.5), 2);
}

TEST(Curve, HoldsItsEndsAndNeverOvershoots) {
  const auto curve = FromValue<Curve>(Value::ParseYaml("{0: 0, 0.1: 0.9, 1: 1, 2: 1}"));
  EXPECT_EQ(curve.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 0.9f);
  // A spline that carried the steep rise of the first 0.1 past its key would climb over 1 here.
  for (float time = 0; time < 3; time += 0.01f) EXPECT_LE(curve.Evaluate(time), 1.00001f) << time;
  EXPECT_FLOAT_EQ(Curve::Line(0, 10, 2, 20).Evaluate(0.5f), 12.5f);
}

TEST(Text, ParsesStrictlyAndKnowsUtf8) {
  for (const char* bad : {"", "1x", "1.5", "2147483648", "+-1"}) EXPECT_FALSE(ParseInt(bad)) << bad;
  EXPECT_FALSE(ParseFloat("nan"));
  // ÷ is U+00F7, among the small Latin letters; taking 32 off, as for ñ, would turn it into ×.
  EXPECT_EQ(ToUpper("añil ÷"), "AÑIL ÷");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("añ€𝄞\xC0\x80")), "añ€𝄞\uFFFD");
  // Filling takes one pass: the {1} that came in as an argument is not filled again, and {2},
  // which has no argument, stays.
  EXPECT_EQ(FillPlaceholders("{1}/{0} {2}", {"{1}", "b"}), "b/{1} {2}");
}

TEST(Date, HasOneTextFormBackToTheYearOne) {
  EXPECT_EQ(DateText(kEarliestDate), "0001-01-01 00:00:00Z");
  EXPECT_EQ(DateText(*ParseDate("2017-04-09T18:05:33.25Z")), "2017-04-09 18:05:33Z");
  for (const char* bad : {"", "2017-02-30", "2017-04-09 24:00:00", "2017-04-09 18:05"})
    EXPECT_FALSE(ParseDate(bad));
}

}  // namespace
}  // namespace vorrak
