/*
 * Steps a test world at chosen frame rates and reads the four labels that the panel fills, then
 * checks a second component by what it logs. The phase in MatchContext steers the first test:
 * frames count during combat, and a new combat phase starts the figures afresh. The second test
 * feeds a key into InputFeed and looks for lines in the world's log.
 */
#include "client_match/diagnostics/diagnostics_panels.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "support/common/test_world.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

class FrameRateAnalysis : public testing::Test {
 protected:
  Text& Label(std::string_view name) { return *panel.FindChild(name)->GetComponent<Text>(); }
  // A rate is turned into a step length, so 80 frames a second gives steps of 1 / 80 = 0.0125 s.
  void Frames(int count, double framesPerSecond) {
    for (int i = 0; i < count; ++i) world.Step(1 / framesPerSecond);
  }

  TestWorld world;
  GameObject& panel = world.Build(R"(
Canvas: {}
FPSAnalysisPanel: {wave_lbl: Wave, fps_CurrWaveAVG_lbl: Average, minFPS_lbl: Lowest, maxFPS_lbl: Highest}
children: [{name: Wave, Text: {}}, {name: Average, Text: {}}, {name: Lowest, Text: {}}, {name: Highest, Text: {}}]
)");
};

TEST_F(FrameRateAnalysis, MeasuresEachCombatPhaseOnItsOwn) {
  Frames(3, 60);
  EXPECT_EQ(Label("Wave").GetText(), "Wave 0");
  EXPECT_EQ(Label("Average").GetText(), "No FPS Data");

  MatchContext::Current().phase = MatchPhase::Combat;
  Frames(1, 60);
  EXPECT_EQ(Label("Wave").GetText(), "Wave 1");
  EXPECT_EQ(Label("Lowest").GetText(), "Min 60 fps");
  EXPECT_EQ(Label("Lowest").color, kRed);
  EXPECT_EQ(Label("Highest").GetText(), "") << "a frame writes one of the two";
  EXPECT_EQ(Label("Average").GetText(), "60fps");
  EXPECT_EQ(Label("Average").color, kGreen);

  Frames(1, 80);
  EXPECT_EQ(Label("Highest").GetText(), "Max 80 fps");
  Frames(29, 18);
  EXPECT_EQ(Label("Lowest").GetText(), "Min 18 fps");
  // (60 + 80 + 29 x 18) / 31 frames
  EXPECT_EQ(Label("Average").GetText(), "21.4fps");
  EXPECT_EQ(Label("Average").color, kGreen);
  // The sum grows to 662 + 25 x 18 = 1112 over 56 frames, about 19.9, so the colour changes
  // somewhere between that and 21.4.
  Frames(25, 18);
  EXPECT_EQ(Label("Average").color, kRed);

  MatchContext::Current().phase = MatchPhase::Build;
  Frames(3, 60);
  MatchContext::Current().phase = MatchPhase::Combat;
  Frames(1, 40);
  EXPECT_EQ(Label("Wave").GetText(), "Wave 2");
  EXPECT_EQ(Label("Lowest").GetText(), "Min 40 fps") << "a new phase starts from a clean slate";
  EXPECT_EQ(Label("Average").GetText(), "40fps");
}

TEST(PointerCheck, TellsOnTheSpaceBarsReleaseWhetherEachPointerIsOverTheInterface) {
  TestWorld world;
  world.Build("TestPointerUICollision: {}");
  // The key has to be down for a frame first, as the check answers to the release and not to the
  // press.
  InputFeed::SetKey(Key::Space, true);
  world.StepFrames();
  EXPECT_FALSE(world.HasLogged("Default Check"));
  InputFeed::SetKey(Key::Space, false);
  world.StepFrames();
  for (const char* line :
       {"Default Check: False", "Minus Check: False", "Zero Check: False", "One Check: False"})
    EXPECT_TRUE(world.HasLogged(line)) << line;
}

}  // namespace
}  // namespace vorrak
