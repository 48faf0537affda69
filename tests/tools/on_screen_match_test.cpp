// A lane of a scripted match, played with the mouse through the game's own match scene and interface.
#include "tools/on_screen_match.h"

#include "client/onboarding/element_collection.h"
#include "client_match/construction/construction_markers.h"
#include "client_match/construction/unit_construction_manager.h"
#include "client_match/hud/card_picker.h"
#include "client_match/hud/match_ui_references.h"
#include "client_match/model/match_client_connector.h"
#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "content/player/player.h"
#include "engine/draw/renderer.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "match/server/network_game_server.h"
#include "net/network.h"
#include "presentation/input/match_gesture_tracker.h"
#include "services/account/account.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "tools/driver/player_driver.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr std::int64_t kSeed = 3;
// From the scene's start: content, the loading fade, the server's start and the intro flight.
constexpr double kIntroSeconds = 90;
constexpr double kAnswerSeconds = 2;
// The match scene's wait for a match to start, shorter than the server's own for the other players.
constexpr double kTimeOut = 20;

std::vector<ScriptedMatch::Seat> Seats(int shownLane, int lanes) {
  std::vector<ScriptedMatch::Seat> seats;
  for (int lane = 0; lane < lanes; ++lane)
    seats.push_back({.strategy = Strategy::Sensible, .loadout = lane / 2, .isOnScreen = lane == shownLane});
  return seats;
}

// The scripted match with that lane on screen, at 1280 by 720 unless told.
class ShownMatch {
 public:
  ShownMatch(int lane, int lanes, const std::function<void()>& beforeTheMatch = {},
             glm::ivec2 screen = {1280, 720})
      : match(Seats(lane, lanes), kSeed) {
    {
      const World::Scope scope(Shown());
      Screen::SetResolution(screen.x, screen.y);
      Assets::Provide("scenes/UI_LobbyLoader", "children: [{name: Lobby Loader Stand-in}]");
    }
    ShowSeat(match, lane, lanes);
    const World::Scope scope(Shown());
    if (beforeTheMatch) beforeTheMatch();
  }

  World& Shown() const { return *match.ScreenWorld(); }

  ScriptedMatch match;
  PlayerDriver player{Shown(), {.step = [this] { StepShownMatch(match); }, .patience = kAnswerSeconds * 5}};
};

std::vector<Handle<UnitInfo>> OwnDefenders() {
  std::vector<Handle<UnitInfo>> own;
  const Player* record = PrototypeLogic::PlayerMatchData();
  if (!record) return own;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->faction == UnitFaction::Defender && unit->CreatorLaneID() == record->LaneID() &&
        unit->IsAlive())
      own.push_back(unit);
  }
  return own;
}

int OwnGuardians() {
  return static_cast<int>(
      std::ranges::count_if(OwnDefenders(), [](const auto& unit) { return !unit->IsHero(); }));
}

bool HasOwnHero() {
  return std::ranges::any_of(OwnDefenders(), [](const auto& unit) { return unit->IsHero(); });
}

// The dots that the grid shows for the pick.
std::vector<Vec3> ShownDots() {
  std::vector<Vec3> dots;
  for (const Handle<ConstructionPointMarker>& dot : FindComponents<ConstructionPointMarker>()) {
    const Handle<Renderer> look = dot->GetComponent<Renderer>();
    if (look && look->IsEnabled()) dots.push_back(dot->Host().Position());
  }
  return dots;
}

// Taps the shown dots in turn until that comes true.
bool TapDotsUntil(PlayerDriver& player, const std::function<bool()>& done) {
  for (const Vec3& dot : ShownDots()) {
    Vec2 pixel;
    try {
      pixel = player.PointOf(dot);
    } catch (const DriverError&) {
      continue;
    }
    player.ClickAt(pixel);
    for (int frame = 0; frame < 30; ++frame, player.Frames()) {
      if (done()) return true;
    }
  }
  return false;
}

TEST(OnScreenMatch, OnEitherTeamTheMousePlacesTheHeroBuildsAGuardianAndAttacksInCombat) {
  for (const int lane : {0, 1}) {
    SCOPED_TRACE(fmt::format("lane {}", lane));
    ShownMatch shown(lane, 2);
    PlayerDriver& player = shown.player;
    const World::Scope scope(shown.Shown());
    player.WaitUntil(
        "the intro ends and the hero's dots show", [] { return !ShownDots().empty(); }, kIntroSeconds);
    ASSERT_TRUE(PrototypeLogic::PlayerMatchData());
    EXPECT_EQ(PrototypeLogic::PlayerMatchData()->LaneID(), lane);
    EXPECT_EQ(PrototypeLogic::PlayerMatchData()->TeamID(), lane == 0 ? TEAM_ID::TeamA : TEAM_ID::TeamB);
    player.WaitFor("PlaceYourHeroText");
    EXPECT_FALSE(player.Sees("Guardian Picker/Tray")) << "no guardian can take the hero's pick";

    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero)) << "a tap on a dot places the hero";
    player.WaitUntilGone("PlaceYourHeroText");

    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
    player.Click("Confirm Placement");
    player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });

    player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 60);
    player.Click("Hero Panel/Attack");
    player.Frames(10);
    EXPECT_TRUE(HasOwnHero());
  }
}

TEST(OnScreenMatch, EveryCellThatAGuardianMayTakeCanBeTappedOnANarrowAndAWideScreen) {
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), glm::ivec2(2520, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    const World::Scope scope(shown.Shown());
    player.WaitUntil(
        "the intro ends and the hero's dots show", [] { return !ShownDots().empty(); }, kIntroSeconds);
    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
    player.WaitUntilGone("PlaceYourHeroText");

    // The three guardians stand on the back, middle and front rows between them.
    std::vector<Vec3> tapped;
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string picture = fmt::format("Guardian Picker/Slot {}/Picture", slot);
      player.Click(picture);
      player.Frames(2);
      const std::vector<Vec3> dots = ShownDots();
      ASSERT_FALSE(dots.empty()) << "slot " << slot;
      for (const Vec3& dot : dots) {
        if (ShownDots().empty()) {
          player.Click(picture);
          player.Frames(2);
        }
        player.ClickAt(player.PointOf(dot));
        player.Frames(3);
        EXPECT_TRUE(player.CanClick("Confirm Placement"))
            << "slot " << slot << ": the dot at " << dot.x << ", " << dot.z << " takes no tap";
        if (player.CanClick("Cancel Placement")) {
          player.Click("Cancel Placement");
          player.Frames(2);
        }
        if (std::ranges::none_of(tapped, [&](Vec3 seen) { return glm::distance(seen, dot) < 0.1f; }))
          tapped.push_back(dot);
      }
    }
    // Six columns of five rows, less the hero's own cell.
    EXPECT_GE(tapped.size(), 29u);
  }
}

TEST(OnScreenMatch, OnlyAMatchAskedForAsTheTutorialPlaysItWhenTheTutorialWasLeftUnfinished) {
  for (const bool isTutorial : {false, true}) {
    SCOPED_TRACE(isTutorial ? "the tutorial" : "a later match");
    ShownMatch shown(0, 2, [isTutorial] {
      Progress::Restart();
      Service::MatchSettings()->IsTutorialMatch = isTutorial;
    });
    const World::Scope scope(shown.Shown());
    shown.player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
    EXPECT_EQ(static_cast<bool>(FindComponent<ElementCollection>()), isTutorial) << "the tutorial's chain";
    EXPECT_EQ(Progress::IsOnboardingRunning(), isTutorial);
  }
}

// Past the first seconds of combat, in which the camera keeps to the own lane.
void PlaceHeroAndFight(PlayerDriver& player) {
  player.WaitUntil(
      "the intro ends and the hero's dots show", [] { return !ShownDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
  player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 60);
  player.Wait(5);
}

TEST(OnScreenMatch, ALaneButtonWithACardPickedClosesTheCardsAndMovesTheCameraATenthOfASecondLater) {
  for (const bool isCardPicked : {false, true}) {
    SCOPED_TRACE(isCardPicked ? "with a card picked" : "without a card");
    ShownMatch shown(0, 2);
    PlayerDriver& player = shown.player;
    const World::Scope scope(shown.Shown());
    PlaceHeroAndFight(player);
    ASSERT_EQ(PrototypeLogic::Instance()->LanePlayerIsLookingAt(), 0);
    if (isCardPicked) {
      player.WaitUntil(
          "the plasma pays for the first card",
          [&] {
            return ParseInt(player.TextOf("Plasma Bar/Charges/Count/Label")) >=
                   ParseInt(player.TextOf("Card Hand/Card 1/Body/Cost/Figure"));
          },
          60);
      player.Click("Card Hand/Card 1");
      player.Frames(2);
      ASSERT_TRUE(std::ranges::any_of(FindComponents<ToggleAction>(), &ToggleAction::IsOn))
          << "the card is picked";
    }
    const Vec2 enemyLane = player.PointOf("Lane Map/Enemies/Slot 3");
    player.Press(kMousePointer, enemyLane);
    player.Release(kMousePointer);
    const double pressed = Time::Now();
    player.WaitUntil("the camera moves to lane 1",
                     [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt() == 1; });
    const double waited = Time::Now() - pressed;
    if (isCardPicked) {
      EXPECT_GE(waited, 0.1 - 1e-6);
      EXPECT_LE(waited, 0.2);
    } else {
      EXPECT_LT(waited, 0.1);
    }
    for (const Handle<ToggleAction>& card : FindComponents<ToggleAction>()) EXPECT_FALSE(card->IsOn());
  }
}

TEST(OnScreenMatch, WithAFingerThePlayerPlacesTheHeroBuildsAGuardianAndSteersTheHero) {
  ShownMatch shown(1, 2);
  const World::Scope scope(shown.Shown());
  PlayerDriver finger(
      shown.Shown(),
      {.step = [&shown] { StepShownMatch(shown.match); }, .usesTouch = true, .patience = kAnswerSeconds * 5});
  finger.WaitUntil(
      "the intro ends and the hero's dots show", [] { return !ShownDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(finger, HasOwnHero)) << "a tap on a dot places the hero";
  finger.WaitUntilGone("PlaceYourHeroText");
  finger.Click("Guardian Picker/Slot 1/Picture");
  finger.Frames(2);
  ASSERT_TRUE(TapDotsUntil(finger, [&] { return finger.CanClick("Confirm Placement"); }));
  finger.Click("Confirm Placement");
  finger.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });

  finger.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 60);
  finger.Wait(5);
  const auto hero = [] {
    for (const Handle<UnitInfo>& unit : OwnDefenders()) {
      if (unit->IsHero()) return unit;
    }
    return Handle<UnitInfo>();
  };
  ASSERT_TRUE(hero());
  const Vec3 before = hero()->Position();
  const Vec2 stick = finger.PointOf("Movement Stick");
  finger.Press(0, stick);
  for (int step = 1; step <= 30; ++step) {
    finger.Move(0, stick + Vec2(step * 3, -step * 3));
    finger.Frames();
  }
  finger.Wait(1);
  finger.Release(0);
  EXPECT_GT(glm::distance(hero()->Position(), before), 1) << "the hero walks where the stick points";
}

TEST(OnScreenMatch, TheFrameRateFiguresLeaveTheLaneMapTheStickAndTheGridClear) {
  for (const glm::ivec2& screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2520, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    // Six lanes make the tallest lane map.
    ShownMatch shown(0, 6, {}, screen);
    PlayerDriver& player = shown.player;
    const World::Scope scope(shown.Shown());
    player.WaitUntil(
        "the intro ends and the hero's dots show", [] { return !ShownDots().empty(); }, kIntroSeconds);
    const Handle<GameObject> figures = FindObject("Frame Rate Analysis");
    ASSERT_TRUE(figures && figures->IsActive()) << "a developer's local match shows its frame rate";
    const Rect panel = figures->FindChild("Panel")->GetComponent<RectTransform>()->ScreenRect();
    for (const Vec3& dot : ShownDots()) EXPECT_FALSE(panel.Contains(player.PointOf(dot)));
    // The guardians' tray comes once the hero stands.
    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
    for (const std::string_view other :
         {"Lane Map", "Movement Stick", "Guardian Picker/Tray", "Plasma Bar/Charges"}) {
      const Rect covered = player.WaitFor(other).GetComponent<RectTransform>()->ScreenRect();
      EXPECT_TRUE(panel.Intersection(covered).IsEmpty()) << other;
    }
  }
}

Rect ScreenRectOf(std::string_view root, std::string_view path) {
  const Handle<GameObject> object = FindObject(root)->FindChild(path);
  if (!object) throw std::runtime_error(fmt::format("no {}/{}", root, path));
  return object->GetComponent<RectTransform>()->ScreenRect();
}

// Points spread over the cells of the own grid, where they lie on the screen.
std::vector<Vec2> GridOnScreen(PlayerDriver& player) {
  const Handle<GameObject> grid = FindObject("UnitCreationSpace");
  const Vec3 size = grid->GetComponent<BoxCollider>()->size;
  std::vector<Vec2> points;
  for (float x = -0.48f; x <= 0.48f; x += 0.06f) {
    for (float y = -0.48f; y <= 0.48f; y += 0.06f) {
      points.push_back(
          player.PointOf(grid->Position() + grid->Right() * (x * size.x) + grid->Up() * (y * size.y)));
    }
  }
  return points;
}

TEST(OnScreenMatch,
     PlasmaThePromptAndTheSkillNoticesLeaveTheGridTheCardsAndTheHeroPortraitClearOnEveryScreen) {
  for (const glm::ivec2& screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2520, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    const World::Scope scope(shown.Shown());
    player.WaitUntil(
        "the intro ends and the hero's dots show", [] { return !ShownDots().empty(); }, kIntroSeconds);
    const Rect plasma = player.WaitFor("Plasma Bar/Charges").GetComponent<RectTransform>()->ScreenRect();
    const Rect prompt = player.WaitFor("PlaceYourHeroText").GetComponent<RectTransform>()->ScreenRect();
    for (const Vec2& point : GridOnScreen(player)) {
      EXPECT_FALSE(plasma.Contains(point)) << "the plasma covers the grid at " << point.x << ", " << point.y;
      EXPECT_FALSE(prompt.Contains(point))
          << "the hero's prompt covers the grid at " << point.x << ", " << point.y;
    }

    // Each notice names a skill that has just grown, so it must never hide the hero or leave the screen. They
    // come with a new level at the start of a build phase, so the grid stays clear of them too.
    const Rect whole{{0, 0}, Vec2(screen)};
    for (const std::string_view notice : {"Level Up", "Skill 1/Upgrade", "Skill 2/Upgrade"}) {
      const Rect shown = ScreenRectOf("Hero Panel", notice);
      for (const Vec2& point : GridOnScreen(player))
        EXPECT_FALSE(shown.Contains(point)) << notice << " covers the grid at " << point.x << ", " << point.y;
    }
    for (const std::string_view skill : {"Skill 1", "Skill 2"}) {
      SCOPED_TRACE(skill);
      const Rect notice = ScreenRectOf("Hero Panel", fmt::format("{}/Upgrade", skill));
      EXPECT_EQ(whole.Intersection(notice).Size(), notice.Size()) << "on the screen";
      for (const std::string_view other :
           {"Portrait", "Level Up", "Skill 1", "Skill 2", "Attack", "Teleport"})
        EXPECT_TRUE(notice.Intersection(ScreenRectOf("Hero Panel", other)).IsEmpty()) << other;
    }

    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
    const Rect tray = player.WaitFor("Guardian Picker/Tray").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(plasma.Intersection(tray).IsEmpty()) << "the guardians";
    player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 60);
    const Rect hand = player.WaitFor("Card Hand/Hand").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(plasma.Intersection(hand).IsEmpty()) << "the cards";
    EXPECT_TRUE(
        plasma.Intersection(player.WaitFor("Movement Stick").GetComponent<RectTransform>()->ScreenRect())
            .IsEmpty())
        << "the stick";
  }
}

TEST(OnScreenMatch, TheGestureTrackerTakesTheInterfaceCameraOnlyFromAnInterfaceThatListsMasks) {
  for (const bool listsMasks : {false, true}) {
    SCOPED_TRACE(listsMasks ? "with masks" : "without masks");
    ShownMatch shown(0, 2, [listsMasks] {
      if (!listsMasks) return;
      std::string scene = Assets::ReadFile("scenes/match_client_ui.yaml").value();
      const std::string from = "      # No UICamera: the interface lies over every camera.\n";
      ASSERT_NE(scene.find(from), std::string::npos);
      scene.replace(
          scene.find(from), from.size(),
          "      UICamera: /Interface Camera\n"
          "      tapStateTransforms: [{state: CardPlacement, transforms: [$Guardian Picker/Tray]}]\n");
      scene += "  - {name: Interface Camera, Camera: {isPreview: true}}\n";
      Assets::Provide("scenes/match_client_ui", scene);
    });
    const World::Scope scope(shown.Shown());
    shown.player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
    const Handle<MatchClientUIReferences> references = MatchClientUIReferences::Find();
    ASSERT_TRUE(references);
    EXPECT_TRUE(references->dialogWindow) << "the interface's message box";
    EXPECT_EQ(static_cast<bool>(references->UICamera), listsMasks);
    EXPECT_EQ(FindComponent<MatchGestureTracker>()->UICamera().Get(), references->UICamera.Get());
  }
}

TEST(OnScreenMatch, TheCountdownShowsItsNumberInTheBuildPhasesOnly) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  constexpr std::string_view kNumber = "Tug Of War/Bar/Countdown/Number";
  player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
  EXPECT_TRUE(player.Sees(kNumber));
  player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 60);
  player.Frames(2);
  EXPECT_FALSE(player.Sees(kNumber));
  player.WaitUntil(
      "the next build phase", [] { return MatchContext::Current().phase == MatchPhase::Build; }, 120);
  player.WaitFor(kNumber);
  EXPECT_NE(player.TextOf(kNumber), "0");
}

TEST(OnScreenMatch, TheLaneKeysMoveTheCameraLikeTheLaneButtonsAndAKeyWithoutALaneDoesNothing) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  PlaceHeroAndFight(player);
  const auto watched = [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt(); };
  ASSERT_EQ(watched(), 0);
  player.PressKey(Key::Digit2);
  player.WaitUntil("the camera moves to lane 1", [&] { return watched() == 1; });
  player.PressKey(Key::Digit2);
  player.WaitUntil("the same key brings the camera home", [&] { return watched() == 0; });
  // Two players have lanes 0 and 1 only.
  player.PressKey(Key::Digit3);
  player.Wait(1);
  EXPECT_EQ(watched(), 0);
}

Handle<UnitInfo> OwnGuardian() {
  for (const Handle<UnitInfo>& unit : OwnDefenders()) {
    if (!unit->IsHero()) return unit;
  }
  return {};
}

bool TapUnit(PlayerDriver& player, const UnitInfo& unit) {
  try {
    player.ClickAt(player.PointOf(unit.Position()));
  } catch (const DriverError&) {
    return false;
  }
  return true;
}

TEST(OnScreenMatch, AnUpgradedGuardianKeepsItsCellsTakenOnceTheServerHasReplacedIt) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
  player.Click("Confirm Placement");
  player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
  const std::string built = OwnGuardian()->Data().assetID;
  const Vec3 place = OwnGuardian()->Position();
  // The build badge of a new guardian keeps it from being tapped for a moment.
  player.WaitUntil("the guardian offers its upgrade",
                   [&] { return TapUnit(player, *OwnGuardian()) && player.CanClick("Upgrade"); });
  player.Click("Upgrade");
  player.WaitUntil("the server replaces the guardian",
                   [&] { return OwnGuardian() && OwnGuardian()->Data().assetID != built; });
  // Into a build phase with gold for another guardian.
  player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 60);
  player.WaitUntil(
      "the next build phase", [] { return MatchContext::Current().phase == MatchPhase::Build; }, 120);
  player.WaitUntil(
      "gold for another guardian", [&] { return player.CanClick("Guardian Picker/Slot 1/Picture"); }, 60);
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_FALSE(ShownDots().empty());
  for (const Vec3& dot : ShownDots())
    EXPECT_GT(glm::distance(Flat(dot), Flat(place)), 0.5f) << "a dot is offered under the upgraded guardian";
}

void SetServerGold(ScriptedMatch& match, int lane, int gold) {
  const World::Scope scope(match.Server());
  FindComponent<NetworkGameServer>()->GetPlayer(static_cast<LaneId>(lane))->SetCurrentGold(gold);
}

bool HologramStands() {
  return std::ranges::any_of(FindComponents<UnitInfo>(), [](const Handle<UnitInfo>& unit) {
    return Contains(unit->Host().Name(), ConstructionPointMarker::kHologramName);
  });
}

TEST(OnScreenMatch, APickThatTheGoldNoLongerPaysForIsCancelledWithItsHologramAndDots) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
  ASSERT_TRUE(HologramStands());

  SetServerGold(shown.match, 0, 0);
  player.WaitUntil("the gold reaches the client",
                   [] { return PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() == 0; });
  player.Frames(2);
  EXPECT_FALSE(HologramStands());
  EXPECT_TRUE(ShownDots().empty());
  EXPECT_FALSE(player.CanClick("Confirm Placement"));
}

TEST(OnScreenMatch, ABuildThatTheServerDropsWithoutAWordGivesItsDotBackAfterThreeSeconds) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
  // The server's purse is empty while the client still counts its gold, so the server ignores the build.
  Player& own = *PrototypeLogic::PlayerMatchData();
  const int gold = own.CurrentGoldAcquired();
  SetServerGold(shown.match, 0, 0);
  player.WaitUntil("the client hears of it", [&] { return own.CurrentGoldAcquired() == 0; });
  own.SetCurrentGold(gold);
  player.Frames(2);

  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
  std::optional<Vec3> place;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (Contains(unit->Host().Name(), ConstructionPointMarker::kHologramName)) place = unit->Position();
  }
  ASSERT_TRUE(place);
  player.Click("Confirm Placement");
  player.Frames(10);
  ASSERT_EQ(OwnGuardians(), 0) << "the server built nothing";
  EXPECT_TRUE(HologramStands()) << "the client waits for its answer";
  SetServerGold(shown.match, 0, gold);

  player.Wait(3.5);
  ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
  EXPECT_FALSE(HologramStands());
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  EXPECT_TRUE(std::ranges::any_of(ShownDots(), [&](Vec3 dot) {
    return glm::distance(Flat(dot), Flat(*place)) < 0.5f;
  })) << "the dot is offered again";
}

// The hero and one guardian of lane 0 stand on the grid.
void PlaceHeroAndOneGuardian(PlayerDriver& player) {
  player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
  player.Click("Confirm Placement");
  player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
}

Handle<UnitInfo> OwnHero() {
  for (const Handle<UnitInfo>& unit : OwnDefenders()) {
    if (unit->IsHero()) return unit;
  }
  return {};
}

TEST(OnScreenMatch, TappingTheHeroWhileAGuardianIsOfferedForSaleNeverSellsTheHero) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  PlaceHeroAndOneGuardian(player);
  player.WaitUntil("the guardian is offered for sale",
                   [&] { return TapUnit(player, *OwnGuardian()) && player.CanClick("Sell"); });
  bool heroTapped = false;
  FindComponent<UnitConstructionManager>()->HeroSelected.Add(shown.Shown(), [&] { heroTapped = true; });
  player.WaitUntil("the hero is tapped", [&] { return TapUnit(player, *OwnHero()) && heroTapped; });
  ASSERT_TRUE(player.CanClick("Sell")) << "the panel still offers the guardian";
  const Handle<UnitInfo> hero = OwnHero();
  EXPECT_EQ(FindComponent<UnitConstructionManager>()->SelectedUnit().Get(), OwnGuardian().Get())
      << "a sale is asked only for a guardian of the loadout";

  player.Click("Sell");
  player.WaitUntil("the server takes the guardian back", [] { return OwnGuardians() == 0; });
  player.Wait(1);
  EXPECT_TRUE(hero && hero->IsAlive());
  EXPECT_EQ(OwnHero().Get(), hero.Get());
}

TEST(OnScreenMatch, AnUpgradeThatTheServerDropsGivesTheGuardianItsCellsBackSoItsSaleFreesThem) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  PlaceHeroAndOneGuardian(player);
  const std::string built = OwnGuardian()->Data().assetID;
  const Vec3 place = OwnGuardian()->Position();
  // The server's purse is empty while the client still counts gold, so the server ignores the upgrade.
  Player& own = *PrototypeLogic::PlayerMatchData();
  SetServerGold(shown.match, 0, 0);
  player.WaitUntil("the client hears of it", [&] { return own.CurrentGoldAcquired() == 0; });
  own.SetCurrentGold(1000);
  player.Frames(2);
  player.WaitUntil("the guardian offers its upgrade",
                   [&] { return TapUnit(player, *OwnGuardian()) && player.CanClick("Upgrade"); });
  player.Click("Upgrade");
  player.Wait(3.5);
  ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
  ASSERT_EQ(OwnGuardian()->Data().assetID, built) << "the server upgraded nothing";
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  EXPECT_FALSE(std::ranges::any_of(ShownDots(), [&](Vec3 dot) {
    return glm::distance(Flat(dot), Flat(place)) < 0.5f;
  })) << "the guardian that stayed still holds its cells";
  own.SetCurrentGold(0);
  player.Frames(2);
  own.SetCurrentGold(1000);

  player.WaitUntil("the guardian is offered for sale",
                   [&] { return TapUnit(player, *OwnGuardian()) && player.CanClick("Sell"); });
  player.Click("Sell");
  player.WaitUntil("the server takes the guardian back", [] { return OwnGuardians() == 0; });
  SetServerGold(shown.match, 0, 1000);
  player.WaitUntil("gold for another guardian",
                   [&] { return player.CanClick("Guardian Picker/Slot 1/Picture"); });
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  EXPECT_TRUE(std::ranges::any_of(ShownDots(), [&](Vec3 dot) {
    return glm::distance(Flat(dot), Flat(place)) < 0.5f;
  })) << "the sold guardian's cells are offered again";
}

bool HasRoot(std::string_view name) {
  return std::ranges::any_of(Scenes::Roots(), [name](const auto& root) { return root->Name() == name; });
}

TEST(OnScreenMatch, ALostServerSaysSoAndContinueLeavesTheMatch) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  player.WaitUntil("the intro ends", [] { return !ShownDots().empty(); }, kIntroSeconds);
  {
    const World::Scope server(shown.match.Server());
    for (const Peer peer : Network::Peers()) Network::CloseConnection(peer);
  }
  player.WaitForText("Connection to the match has been lost. Click continue to exit.");
  player.Click("Connection Lost/Panel/Continue");
  player.WaitUntil("the lobby loader", [] { return HasRoot("Lobby Loader Stand-in"); });
}

TEST(OnScreenMatch, AServerThatRefusesThePlayerSaysTheMatchCouldNotBeReachedAndLeaves) {
  // The server seats no such account.
  ShownMatch shown(0, 2, [] { Service::Account()->UpdateUser("Stranger", "Stranger"); });
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  player.WaitForText("The match could not be reached.", kIntroSeconds);
  player.WaitUntil("the lobby loader", [] { return HasRoot("Lobby Loader Stand-in"); });
  EXPECT_FALSE(HasRoot("Logic")) << "the match scene is gone";
}

TEST(OnScreenMatch, AMatchThatNeverStartsTimesOutOnceWithTheStatedMessageAndLeaves) {
  ShownMatch shown(0, 2, [] {
    std::string scene = Assets::ReadFile("scenes/Match_Client.yaml").value();
    const std::string from = "disconnectionTimerTime: 70";
    ASSERT_NE(scene.find(from), std::string::npos);
    Assets::Provide(
        "scenes/Match_Client",
        scene.replace(scene.find(from), from.size(), fmt::format("disconnectionTimerTime: {}", kTimeOut)));
  });
  const World::Scope scope(shown.Shown());
  PlayerDriver player(shown.Shown(), {.step =
                                          [&] {
                                            shown.match.StepServer();
                                            shown.Shown().Step(ScriptedMatch::kFrame);
                                          },
                                      .patience = 10});
  player.WaitUntil("the match scene",
                   [] { return static_cast<bool>(FindComponent<MatchClientConnector>()); });
  int failures = 0;
  FindComponent<MatchClientConnector>()->FailedToConnect.Add(shown.Shown(), [&] { ++failures; });
  const double connecting = Time::Now();
  player.WaitForText("The match could not be reached.", kTimeOut + 5);
  EXPECT_NEAR(Time::Now() - connecting, kTimeOut, 1);
  player.WaitUntil("the lobby loader", [] { return HasRoot("Lobby Loader Stand-in"); });
  EXPECT_EQ(failures, 1);
}

TEST(OnScreenMatch, ASecondMatchInTheSameGamePlaysLikeTheFirstOnTheOtherTeam) {
  World game({.seed = 5, .startDate = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1)});
  {
    const World::Scope scope(game);
    Screen::SetResolution(1280, 720);
    Assets::Provide("scenes/UI_LobbyLoader", "children: [{name: Lobby Loader Stand-in}]");
  }
  for (const int lane : {0, 1}) {
    SCOPED_TRACE(fmt::format("match {}", lane + 1));
    ScriptedMatch match(Seats(lane, 2), kSeed + lane, game);
    ShowSeat(match, lane, 2);
    const World::Scope scope(game);
    PlayerDriver player(game, {.step = [&] { StepShownMatch(match); }, .patience = kAnswerSeconds * 5});
    player.WaitUntil(
        "the intro ends and the hero's dots show", [] { return !ShownDots().empty(); }, kIntroSeconds);
    EXPECT_EQ(PrototypeLogic::PlayerMatchData()->LaneID(), lane);
    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
    player.Click("Confirm Placement");
    player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });

    player.Click("Settings Button");
    player.Click("Leave Match");
    player.WaitUntil("the lobby loader", [] { return HasRoot("Lobby Loader Stand-in"); });
    EXPECT_FALSE(player.SeesText("Connection to the match has been lost"));
  }
}

}  // namespace
}  // namespace vorrak
