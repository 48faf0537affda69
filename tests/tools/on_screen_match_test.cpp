// A lane of a scripted match, played with the mouse through the game's own match scene and interface.
#include "tools/on_screen_match.h"

#include <array>
#include <limits>
#include <map>

#include "client/onboarding/element_collection.h"
#include "client_match/construction/construction_grid_manager.h"
#include "client_match/construction/construction_markers.h"
#include "client_match/construction/unit_construction_manager.h"
#include "client_match/hud/bonuses.h"
#include "client_match/hud/build_phase_indicators.h"
#include "client_match/hud/card_picker.h"
#include "client_match/hud/guardian_picker.h"
#include "client_match/hud/hero_system_view.h"
#include "client_match/hud/lane_switching.h"
#include "client_match/hud/match_ui_references.h"
#include "client_match/hud/skill_button.h"
#include "client_match/model/hero_unit_tracker.h"
#include "client_match/model/match_client_connector.h"
#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/floating_numbers_manager.h"
#include "client_match/visuals/hero_feedback.h"
#include "client_match/visuals/unit_health_bars.h"
#include "client_match/visuals/zuvodiv_visuals.h"
#include "content/content_manager.h"
#include "content/match_settings.h"
#include "content/player/loadout_selector.h"
#include "content/player/player.h"
#include "content/stores/data_stores.h"
#include "content/stores/unit_data_store.h"
#include "core/loc.h"
#include "device/interface/fonts.h"
#include "engine/audio/audio.h"
#include "engine/draw/camera.h"
#include "engine/draw/model.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/renderer.h"
#include "engine/draw/screen.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/physics/collider.h"
#include "engine/ui/arranger.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "match/lanes/anchor.h"
#include "match/lanes/lane.h"
#include "match/lanes/lane_switch_indicator.h"
#include "match/protocol/lane_switching_data.h"
#include "match/server/network_game_server.h"
#include "net/network.h"
#include "presentation/camera/camera_followers.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/camera/shake.h"
#include "presentation/input/match_gesture_tracker.h"
#include "services/account/account.h"
#include "services/match/match_statistics.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "support/client_match/kill_feed.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "tools/driver/screen_search.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/hero/skill_tree.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/merc_holo_teleport.h"
#include "units/mods/status_effect_container.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr std::int64_t kSeed = 3;
// From the scene's start: content, the loading fade, the server's start and the intro flight.
constexpr double kIntroSeconds = 90;
constexpr double kAnswerSeconds = 2;
// The match scene's wait for a match to start, shorter than the server's own for the other players.
constexpr double kTimeOut = 20;
// 16:9, 4:3 and 21:9, for what must fit on every screen.
const std::array<glm::ivec2, 3> kScreenShapes = {glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                                 glm::ivec2(2520, 1080)};

std::vector<ScriptedMatch::Seat> Seats(int shownLane, int lanes) {
  std::vector<ScriptedMatch::Seat> seats;
  for (int lane = 0; lane < lanes; ++lane)
    seats.push_back({.strategy = Strategy::Sensible, .loadout = lane / 2, .isOnScreen = lane == shownLane});
  return seats;
}

// The screen of a world that shows matches, whose way back to the lobby is a stand-in.
void PrepareGame(World& game, glm::ivec2 screen = {1280, 720}, const std::string& language = "English") {
  const World::Scope scope(game);
  Screen::SetResolution(screen.x, screen.y);
  Localization::SetLanguage(language);
  Assets::Provide("scenes/UI_LobbyLoader", "children: [{name: Lobby Loader Stand-in}]");
}

// The scripted match with that lane on screen, at 1280 by 720 unless told. While it lasts, the shown world is
// the current one.
class ShownMatch {
 public:
  ShownMatch(int lane, int lanes, const std::function<void()>& beforeTheMatch = {},
             glm::ivec2 screen = {1280, 720}, const std::string& language = "English")
      : match(Seats(lane, lanes), kSeed) {
    PrepareGame(Shown(), screen, language);
    ShowSeat(match, lane, lanes);
    const World::Scope scope(Shown());
    if (beforeTheMatch) beforeTheMatch();
  }

  World& Shown() const { return *match.ScreenWorld(); }

  ScriptedMatch match;
  PlayerDriver player{Shown(), {.step = [this] { StepShownMatch(match); }, .patience = kAnswerSeconds * 5}};
  const World::Scope scope{Shown()};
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

// Taps the shown dots in turn until that comes true.
bool TapDotsUntil(PlayerDriver& player, const std::function<bool()>& done) {
  for (const Vec3& dot : ShownConstructionDots()) {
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

void WaitForTheIntro(PlayerDriver& player) {
  player.WaitUntil(
      "the intro ends and the hero's dots show", [] { return !ShownConstructionDots().empty(); },
      kIntroSeconds);
}

// Whether a tap on one of the dots that show after the intro placed the hero.
bool PlaceHero(PlayerDriver& player) {
  WaitForTheIntro(player);
  return TapDotsUntil(player, HasOwnHero);
}

void WaitForCombat(PlayerDriver& player, double seconds = 60) {
  player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, seconds);
}

// On every screen shape in turn, and in each of those languages, a shown match of that many lanes in its
// first combat, with the own hero placed.
void InTheFirstCombatOnEveryScreen(const std::function<void(glm::ivec2 screen, PlayerDriver& player)>& check,
                                   const std::vector<std::string>& languages = {"English"}, int lanes = 2) {
  for (const std::string& language : languages) {
    for (const glm::ivec2& screen : kScreenShapes) {
      SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
      ShownMatch shown(0, lanes, {}, screen, language);
      ASSERT_TRUE(PlaceHero(shown.player));
      WaitForCombat(shown.player);
      check(screen, shown.player);
    }
  }
}

void WaitForTheNextBuildPhase(PlayerDriver& player, double seconds = 120) {
  player.WaitUntil(
      "the next build phase", [] { return MatchContext::Current().phase == MatchPhase::Build; }, seconds);
}

// Picks the first loadout guardian and taps its dots until one holds its hologram.
void PickFirstGuardianPlace(PlayerDriver& player) {
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
}

void BuildFirstGuardian(PlayerDriver& player) {
  PickFirstGuardianPlace(player);
  player.Click("Confirm Placement");
  player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
}

void SetServerGold(ScriptedMatch& match, int lane, int gold) {
  const World::Scope scope(match.Server());
  FindComponent<NetworkGameServer>()->GetPlayer(static_cast<LaneId>(lane))->SetCurrentGold(gold);
}

// The hero and one guardian stand on the grid.
void PlaceHeroAndOneGuardian(PlayerDriver& player) {
  ASSERT_TRUE(PlaceHero(player));
  BuildFirstGuardian(player);
}

TEST(OnScreenMatch, OnEitherTeamTheMousePlacesTheHeroBuildsAGuardianAndAttacksInCombat) {
  for (const int lane : {0, 1}) {
    SCOPED_TRACE(fmt::format("lane {}", lane));
    ShownMatch shown(lane, 2);
    PlayerDriver& player = shown.player;
    WaitForTheIntro(player);
    ASSERT_TRUE(PrototypeLogic::PlayerMatchData());
    EXPECT_EQ(PrototypeLogic::PlayerMatchData()->LaneID(), lane);
    EXPECT_EQ(PrototypeLogic::PlayerMatchData()->TeamID(), lane == 0 ? TEAM_ID::TeamA : TEAM_ID::TeamB);
    player.WaitFor("PlaceYourHeroText");
    EXPECT_FALSE(player.Sees("Guardian Picker/Tray")) << "no guardian can take the hero's pick";

    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero)) << "a tap on a dot places the hero";
    player.WaitUntilGone("PlaceYourHeroText");

    BuildFirstGuardian(player);

    WaitForCombat(player);
    player.Click("Hero Panel/Attack");
    player.Frames(10);
    EXPECT_TRUE(HasOwnHero());
  }
}

// A player picks the first guardian as soon as the hero stands, and taps one dot once.
TEST(OnScreenMatch, TheFirstGuardianAfterTheHeroIsBuiltFromOneTapAndAConfirmOnEitherTeamAndScreen) {
  for (const int lane : {0, 1}) {
    for (const glm::ivec2& screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
      SCOPED_TRACE(fmt::format("lane {} at {}x{}", lane, screen.x, screen.y));
      ShownMatch shown(lane, 2, {}, screen);
      PlayerDriver& player = shown.player;
      WaitForTheIntro(player);
      player.ClickAt(player.PointOf(ShownConstructionDots(DotOrder::FromTheMiddle).front()));
      player.WaitUntil("the hero stands", HasOwnHero);

      player.Click("Guardian Picker/Slot 1/Picture");
      player.Frames(2);
      const std::vector<Vec3> dots = ShownConstructionDots(DotOrder::FromTheMiddle);
      ASSERT_FALSE(dots.empty());
      player.ClickAt(player.PointOf(dots.front()));
      player.Frames(2);
      ASSERT_TRUE(player.CanClick("Confirm Placement")) << "the first tap on a dot holds the hologram";
      player.Click("Confirm Placement");
      player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
      player.Wait(4);
      EXPECT_EQ(OwnGuardians(), 1);
      EXPECT_TRUE(std::ranges::none_of(ShownConstructionDots(),
                                       [&](Vec3 dot) { return glm::distance(dot, dots.front()) < 0.1f; }));
      player.Click("Guardian Picker/Slot 1/Picture");
      player.Frames(2);
      EXPECT_TRUE(std::ranges::none_of(ShownConstructionDots(), [&](Vec3 dot) {
        return glm::distance(dot, dots.front()) < 0.1f;
      })) << "the guardian's cell stays taken after the wait for an answer";
    }
  }
}

TEST(OnScreenMatch, EveryCellThatAGuardianMayTakeCanBeTappedOnANarrowAndAWideScreen) {
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), glm::ivec2(2520, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    player.WaitUntilGone("PlaceYourHeroText");

    // The three guardians stand on the back, middle and front rows between them.
    std::vector<Vec3> tapped;
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string picture = fmt::format("Guardian Picker/Slot {}/Picture", slot);
      player.Click(picture);
      player.Frames(2);
      const std::vector<Vec3> dots = ShownConstructionDots();
      ASSERT_FALSE(dots.empty()) << "slot " << slot;
      for (const Vec3& dot : dots) {
        if (ShownConstructionDots().empty()) {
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
    WaitForTheIntro(shown.player);
    EXPECT_EQ(static_cast<bool>(FindComponent<ElementCollection>()), isTutorial) << "the tutorial's chain";
    EXPECT_EQ(Progress::IsOnboardingRunning(), isTutorial);
  }
}

// Past the first seconds of combat, in which the camera keeps to the own lane.
void PlaceHeroAndFight(PlayerDriver& player) {
  ASSERT_TRUE(PlaceHero(player));
  WaitForCombat(player);
  player.Wait(5);
}

TEST(OnScreenMatch, ALaneButtonWithACardPickedClosesTheCardsAndMovesTheCameraATenthOfASecondLater) {
  for (const bool isCardPicked : {false, true}) {
    SCOPED_TRACE(isCardPicked ? "with a card picked" : "without a card");
    ShownMatch shown(0, 2);
    PlayerDriver& player = shown.player;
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
  PlayerDriver finger(
      shown.Shown(),
      {.step = [&shown] { StepShownMatch(shown.match); }, .usesTouch = true, .patience = kAnswerSeconds * 5});
  WaitForTheIntro(finger);
  ASSERT_TRUE(TapDotsUntil(finger, HasOwnHero)) << "a tap on a dot places the hero";
  finger.WaitUntilGone("PlaceYourHeroText");
  BuildFirstGuardian(finger);

  WaitForCombat(finger);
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
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    // Six lanes make the tallest lane map.
    ShownMatch shown(0, 6, {}, screen);
    PlayerDriver& player = shown.player;
    WaitForTheIntro(player);
    const Handle<GameObject> figures = FindObject("Frame Rate Analysis");
    ASSERT_TRUE(figures && figures->IsActive()) << "a developer's local match shows its frame rate";
    const Rect panel = figures->FindChild("Panel")->GetComponent<RectTransform>()->ScreenRect();
    for (const Vec3& dot : ShownConstructionDots()) EXPECT_FALSE(panel.Contains(player.PointOf(dot)));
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

std::string Describe(const Rect& rect) {
  return fmt::format("({}, {})-({}, {})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

// A hand taps a tile where it reads the guardian's price as readily as on its picture.
TEST(OnScreenMatch, ATapOnAGuardianTilesPricePicksThatGuardian) {
  for (const glm::ivec2& screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    player.WaitUntilGone("PlaceYourHeroText");
    for (int slot = 1; slot <= 3; ++slot) {
      SCOPED_TRACE(fmt::format("slot {}", slot));
      const std::string tile = fmt::format("Guardian Picker/Slot {}/Picture", slot);
      player.WaitUntil("the tray takes taps", [&] { return player.CanClick(tile); });
      player.ClickAt(ScreenRectOf("Guardian Picker", fmt::format("Tray/Slot {}/Price", slot)).Center());
      player.Frames(2);
      const std::vector<Vec3> dots = ShownConstructionDots();
      ASSERT_FALSE(dots.empty()) << "the tap on the price picked nothing";
      player.ClickAt(player.PointOf(dots.front()));
      player.Frames(2);
      ASSERT_TRUE(player.CanClick("Confirm Placement"));
      player.Click("Cancel Placement");
      player.Frames(2);
    }
  }
}

// Where a world text's letters lie on the screen, from the letter height and their width as they are laid
// out.
Rect LettersOnScreen(const WorldText& sign) {
  const Handle<Camera> camera = Camera::Main();
  const float size = sign.fontSize * sign.unitsPerPoint * sign.Host().WorldScale().y;
  const TextStyle style{
      .font = sign.isHeading ? Font::Heading : Font::Bold, .wraps = false, .overflows = true};
  const float width = LayOutText(sign.text, style, Vec2()).size.x / style.size * size;
  const Vec3 across = camera->Host().Right() * (width / 2);
  const Vec3 up = camera->Host().Up() * (0.6f * size);
  Rect shown{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec3& corner : {across + up, across - up, -across + up, -across - up}) {
    const Vec2 point(camera->WorldToScreenPoint(sign.Position() + corner));
    shown = {glm::min(shown.min, point), glm::max(shown.max, point)};
  }
  return shown;
}

// The bar over a unit with the marks and the name that stick out of it, where the screen shows them.
Rect BarOnScreen(HealthBarView& bar) {
  Rect shown = bar.Rect().ScreenRect();
  for (const std::string_view mark : {"Tier", "Side", "Name"}) {
    const Handle<GameObject> object = bar.Host().FindChild(mark);
    if (!object->IsActive()) continue;
    const Rect part = object->GetComponent<RectTransform>()->ScreenRect();
    shown = {glm::min(shown.min, part.min), glm::max(shown.max, part.max)};
  }
  return shown;
}

Rect Around(const Rect& one, const Rect& other) {
  return {glm::min(one.min, other.min), glm::max(one.max, other.max)};
}

// Where the screen shows points of the world, as one box.
Rect ScreenBoxOf(std::initializer_list<Vec3> points) {
  Rect shown{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec3& point : points) {
    const Vec2 at(Camera::Main()->WorldToScreenPoint(point));
    shown = {glm::min(shown.min, at), glm::max(shown.max, at)};
  }
  return shown;
}

// The lanes sign as a hand sees it: its letters and the arrows that rise under them while they show.
Rect SignOnScreen(const WorldText& sign, const ParticleSystem& arrows) {
  const Handle<Camera> camera = Camera::Main();
  Rect shown = LettersOnScreen(sign);
  for (const ParticleSystem::Particle& arrow : arrows.Particles()) {
    if (arrows.ColorOf(arrow).a < 0.05f) continue;
    const Vec3 at = arrows.isLocal ? arrows.Host().TransformPoint(arrow.position) : arrow.position;
    const float half = arrows.SizeOf(arrow) / 2;
    const Vec3 across = camera->Host().Right() * half;
    const Vec3 up = camera->Host().Up() * half;
    shown =
        Around(shown, ScreenBoxOf({at + across + up, at + across - up, at - across + up, at - across - up}));
  }
  return shown;
}

// The body of a unit from its feet to the top of its head, as wide as it stands, with its bar while it shows.
Rect UnitOnScreen(const UnitInfo& unit) {
  const Vec3 feet = unit.hipShadow->Position();
  const Vec3 across = Camera::Main()->Host().Right() * unit.GetUnitRadius();
  const Vec3 head = feet + Vec3(0, unit.GetUnitHeight(), 0);
  Rect shown = ScreenBoxOf({feet + across, feet - across, head + across, head - across});
  const Handle<HealthBarView> bar = FindComponent<UnitHealthBarsContoller>()->BarOf(unit);
  if (bar && bar->Alpha() > 0) shown = Around(shown, BarOnScreen(*bar));
  return shown;
}

// The own hero, its bar and its name; empty while it has no bar.
std::optional<Rect> OwnHeroOnScreen() {
  const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
  for (const Handle<UnitInfo>& unit : OwnDefenders()) {
    if (!unit->IsHero() || !unit->hipShadow) continue;
    const Handle<HealthBarView> bar = bars->BarOf(*unit);
    if (!bar || bar->Alpha() < 1) return std::nullopt;
    return UnitOnScreen(*unit);
  }
  return std::nullopt;
}

// The void creatures coming at the own hero, hurt or not, up to a short run ahead of it, where the screen
// shows them: the front of the wave as it meets the hero.
std::vector<Rect> FoesAroundTheOwnHero() {
  std::vector<Rect> foes;
  for (const Handle<UnitInfo>& hero : OwnDefenders()) {
    if (!hero->IsHero() || !hero->hipShadow) continue;
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->faction != UnitFaction::Attacker || !unit->IsAlive() || !unit->hipShadow) continue;
      if (glm::distance(unit->hipShadow->Position(), hero->hipShadow->Position()) > 16) continue;
      foes.push_back(UnitOnScreen(*unit));
    }
  }
  return foes;
}

TEST(OnScreenMatch, TheLaneSignAndTheKillNoticesLeaveTheCountdownTheGoldAndTheHeroClear) {
  InTheFirstCombatOnEveryScreen(
      [](glm::ivec2 screen, PlayerDriver& player) {
        // The wave's banner rises first and the lanes sign follows it; from half way in the sign stands clear
        // of the top bar, and the two never meet.
        const GameObject& signObject = FindComponent<LaneSwitchAvailabilityIndicatorManager>()->Host();
        const Handle<WorldText> sign = signObject.FindChild("Text")->GetComponent<WorldText>();
        const Handle<ParticleSystem> arrows = signObject.FindChild("Arrows")->GetComponent<ParticleSystem>();
        const Handle<GameObject> banners = FindObject("Wave Texts");
        ASSERT_TRUE(banners);
        const Rect countdown = ScreenRectOf("Tug Of War", "Bar/Countdown");
        const Rect bar = ScreenRectOf("Tug Of War", "Bar");
        const Rect tiers = ScreenRectOf("Tug Of War", "Bar/Tiers");
        const Rect hand = ScreenRectOf("Card Hand", "Hand");
        int framesWithBanner = 0;
        int framesWithSign = 0;
        int framesWithSignAndHero = 0;
        std::optional<double> signFrom;
        double signUntil = 0;
        for (int frame = 0; frame < 600; ++frame, player.Frames()) {
          std::optional<Rect> banner;
          for (const Handle<WorldText>& text : banners->GetComponentsInChildren<WorldText>()) {
            if (text->color.a > 0.05f) banner = LettersOnScreen(*text);
          }
          framesWithBanner += banner ? 1 : 0;
          if (banner && sign->color.a > 0.05f) {
            ASSERT_TRUE(banner->Intersection(LettersOnScreen(*sign)).IsEmpty())
                << "frame " << frame << ": the wave's banner " << Describe(*banner) << " over the lanes sign "
                << Describe(LettersOnScreen(*sign));
          }
          if (sign->color.a > 0.05f) {
            if (!signFrom) signFrom = Time::Now();
            signUntil = Time::Now();
          }
          if (sign->color.a < 0.5f) continue;
          ++framesWithSign;
          const Rect letters = SignOnScreen(*sign, *arrows);
          // A short cue, in small letters, off the tier badge and the cards.
          ASSERT_LT(LettersOnScreen(*sign).Size().y, static_cast<float>(screen.y) / 22)
              << "frame " << frame << ": the sign's letters " << Describe(LettersOnScreen(*sign));
          for (const auto& [name, piece] :
               {std::pair{"the tier badge", tiers}, std::pair{"the cards", hand}}) {
            ASSERT_TRUE(piece.Intersection(letters).IsEmpty())
                << "frame " << frame << ": the sign " << Describe(letters) << " over " << name << " "
                << Describe(piece);
          }
          ASSERT_TRUE(countdown.Intersection(letters).IsEmpty())
              << "frame " << frame << ": the sign " << Describe(letters) << " under the countdown "
              << Describe(countdown);
          ASSERT_TRUE(bar.Intersection(letters).IsEmpty())
              << "frame " << frame << ": the sign " << Describe(letters) << " under the top bar "
              << Describe(bar);
          ASSERT_TRUE(Rect({0, 0}, Vec2(screen)).Intersection(letters) == letters)
              << "frame " << frame << ": the sign " << Describe(letters) << " off the screen";
          // Nor does it stand on the hero's fight: the hero, its name, and the void creatures coming at it.
          const std::optional<Rect> hero = OwnHeroOnScreen();
          if (!hero) continue;
          ++framesWithSignAndHero;
          ASSERT_TRUE(hero->Intersection(letters).IsEmpty())
              << "frame " << frame << ": the sign " << Describe(letters) << " over the hero "
              << Describe(*hero);
          for (const Rect& foe : FoesAroundTheOwnHero()) {
            ASSERT_TRUE(foe.Intersection(letters).IsEmpty())
                << "frame " << frame << ": the sign " << Describe(letters) << " over a foe " << Describe(foe);
          }
        }
        EXPECT_GT(framesWithBanner, 60) << "the wave's banner was shown";
        // Ten seconds into the combat it has come and gone: it does not stand in the middle of the view.
        EXPECT_GT(framesWithSign, 60) << "the lanes sign was shown";
        EXPECT_GT(framesWithSignAndHero, 30) << "the lanes sign came up while the hero fought";
        EXPECT_LT(sign->color.a, 0.05f) << "the lanes sign is still up ten seconds into the combat";
        ASSERT_TRUE(signFrom);
        EXPECT_LT(signUntil - *signFrom, 4) << "seconds that the lanes sign stood in the view";

        // The hero's level-up notices over its panel belong to the start of a build phase, and are left out.
        ShowThreeKillNotices();
        player.Frames(3);
        const Handle<GameObject> feed = FindObject("Kill Feed");
        const Rect whole{{0, 0}, Vec2(screen)};
        ASSERT_EQ(feed->ChildCount(), 3);
        for (const std::string_view other :
             {"Match Info/Gold", "Match Info/Details", "Tug Of War/Bar", "Bonus Popups/Gold Bonus",
              "Bonus Popups/Plasma Bonus", "Lane Banners", "Notices/Hero Arrival", "Hero Panel",
              "Lane Map"}) {
          const std::size_t split = other.find('/');
          const Handle<GameObject> object =
              split == std::string_view::npos
                  ? FindObject(other)
                  : FindObject(other.substr(0, split))->FindChild(other.substr(split + 1));
          ASSERT_TRUE(object && object->GetComponent<RectTransform>()) << other;
          // The arrival's banner is hidden until a hero comes.
          if (!object->IsActive()) continue;
          const Rect covered = object->GetComponent<RectTransform>()->ScreenRect();
          for (int i = 0; i < feed->ChildCount(); ++i) {
            const Rect notice = feed->Child(i).GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(whole.Intersection(notice) == notice)
                << "notice " << i << " " << Describe(notice) << " on the screen";
            EXPECT_TRUE(notice.Intersection(covered).IsEmpty())
                << "notice " << i << " " << Describe(notice) << " over " << other << " " << Describe(covered);
          }
        }
      },
      {"English", "Spanish"});
}

// A hero that gains a level as heroes fall, its own or the one it beat: the new level and the skills'
// notices over the hero's panel and the kill notices at the right are each read whole.
TEST(OnScreenMatch, TheHerosNewLevelAndTheKillNoticesAreNeverSeenOneOverTheOther) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2, PlayerDriver& player) {
    const std::vector<Handle<UnitInfo>> defenders = OwnDefenders();
    const auto own = std::ranges::find_if(defenders, [](const auto& unit) { return unit->IsHero(); });
    ASSERT_NE(own, defenders.end());
    ShowThreeKillNotices();
    player.Frames(3);
    const Handle<GameObject> panel = FindObject("Hero Panel");
    panel->GetComponent<HeroSystemView>()->OnHeroLevelChanged(**own, 3);
    for (const char* skill : {"Skill 1", "Skill 2"})
      panel->FindChild(skill)->GetComponent<MatchSkillButtonView>()->ShowSkillUpgradeView("Mortar Call");
    const Handle<GameObject> feed = FindObject("Kill Feed");
    int framesWithTheNoticesAfter = 0;
    for (int frame = 1; frame < 180; ++frame) {
      player.Frames();
      if (!player.Sees("Kill Feed/Kill Notice")) continue;
      if (!panel->FindChild("Level Up")->IsActive()) ++framesWithTheNoticesAfter;
      for (const char* notice : {"Level Up", "Skill 1/Upgrade", "Skill 2/Upgrade"}) {
        const Handle<GameObject> shown = panel->FindChild(notice);
        if (!shown->IsActive()) continue;
        const Rect place = shown->GetComponent<RectTransform>()->ScreenRect();
        for (int i = 0; i < feed->ChildCount(); ++i) {
          GameObject& kill = feed->Child(i);
          if (!kill.IsActive() || kill.GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
          const Rect covered = kill.GetComponent<RectTransform>()->ScreenRect();
          ASSERT_TRUE(place.Intersection(covered).IsEmpty())
              << "frame " << frame << ": " << notice << " " << Describe(place) << " over kill notice " << i
              << " " << Describe(covered);
        }
      }
    }
    EXPECT_GT(framesWithTheNoticesAfter, 30) << "the kill notices are read once the new level has gone";
  });
}

Handle<UnitInfo> OwnHero();
Handle<UnitInfo> OwnGuardian();
bool OneTapOffers(PlayerDriver& player, const UnitInfo& guardian);

// Whether that element is drawn: active, and seen through every canvas group over it.
bool IsDrawn(const GameObject& element) {
  if (!element.IsActive()) return false;
  const auto isSeen = [](const GameObject& at) {
    const Handle<CanvasGroup> group = at.GetComponent<CanvasGroup>();
    return !group || group->alpha > 0.05f;
  };
  if (!isSeen(element)) return false;
  for (Handle<GameObject> at = element.Parent(); at; at = at->Parent()) {
    if (!isSeen(*at)) return false;
  }
  return true;
}

// A new level that comes while a guardian's choices are open never hides their buttons.
TEST(OnScreenMatch, TheHerosNewLevelLeavesTheButtonsOfTheChosenGuardianInSight) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    player.WaitUntil("the guardian offers its choices", [&] { return OneTapOffers(player, *OwnGuardian()); });
    const Handle<GameObject> panel = FindObject("Hero Panel");
    panel->GetComponent<HeroSystemView>()->OnHeroLevelChanged(*OwnHero(), 3);
    const Handle<GameObject> levelUp = panel->FindChild("Level Up");
    const Handle<GameObject> choices = FindObject("Guardian Picker")->FindChild("Selection");
    int framesWithBoth = 0;
    for (int frame = 1; frame < 90 && levelUp->IsActive(); ++frame) {
      player.Frames();
      if (!IsDrawn(*choices)) continue;
      ++framesWithBoth;
      if (!IsDrawn(*levelUp)) continue;
      for (int i = 0; i < choices->ChildCount(); ++i) {
        GameObject& button = choices->Child(i);
        if (!button.IsActive()) continue;
        const Rect place = RectTransform::Of(button).ScreenRect();
        const Rect notice = RectTransform::Of(*levelUp).ScreenRect();
        ASSERT_TRUE(place.Intersection(notice).IsEmpty())
            << "frame " << frame << ": the new level " << Describe(notice) << " over " << button.Name() << " "
            << Describe(place);
      }
    }
    EXPECT_GT(framesWithBoth, 30) << "the guardian's choices stayed open while the new level came";
  }
}

Rect GridOnScreen();

// Where the guardians of the grid may stand on the screen: any of its cells, up to the head and the bar of
// the tallest one that stands there now, with the hero and every own guardian as they are drawn.
Rect StandsOnTheGridOnScreen() {
  const GameObject& grid = *FindObject("UnitCreationSpace");
  const Vec3 half = grid.GetComponent<BoxCollider>()->Size() / 2.0f;
  Rect shown = GridOnScreen();
  for (const Handle<UnitInfo>& unit : OwnDefenders()) {
    if (!unit->hipShadow) continue;
    const Rect body = UnitOnScreen(*unit);
    shown = Around(shown, body);
    // The same guardian on the grid's far cells, its bar as high over its feet.
    const Vec2 feet(Camera::Main()->WorldToScreenPoint(unit->hipShadow->Position()));
    const float above = feet.y - body.min.y;
    for (const Vec3& corner :
         {grid.TransformPoint({half.x, half.y, 0}), grid.TransformPoint({-half.x, half.y, 0}),
          grid.TransformPoint({half.x, -half.y, 0}), grid.TransformPoint({-half.x, -half.y, 0})}) {
      const Vec2 at(Camera::Main()->WorldToScreenPoint(corner));
      shown = Around(shown, Rect(at - Vec2(0, above), at));
    }
  }
  return shown;
}

TEST(OnScreenMatch, TheWavesNumberLeavesTheGuardiansAndTheHeroClearAtTheCombatsStart) {
  for (const std::string language : {"English", "Spanish"}) {
    for (const glm::ivec2& screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2520, 1080)}) {
      SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
      ShownMatch shown(0, 2, {}, screen, language);
      PlaceHeroAndOneGuardian(shown.player);
      WaitForCombat(shown.player);
      const Handle<GameObject> banners = FindObject("Wave Texts");
      ASSERT_TRUE(banners);
      int framesWithBanner = 0;
      for (int frame = 0; frame < 300; ++frame, shown.player.Frames()) {
        for (const Handle<WorldText>& text : banners->GetComponentsInChildren<WorldText>()) {
          if (text->color.a < 0.05f) continue;
          ++framesWithBanner;
          const Rect letters = LettersOnScreen(*text);
          const Rect stands = StandsOnTheGridOnScreen();
          ASSERT_TRUE(letters.Intersection(stands).IsEmpty())
              << "frame " << frame << ": " << text->text << " " << Describe(letters)
              << " over the grid's guardians " << Describe(stands);
        }
      }
      EXPECT_GT(framesWithBanner, 60) << "the wave's number was shown";
    }
  }
}

// Steps that many frames, handing over each frame's shown wave number with its letters on the screen, and
// gives the number of times one showed. A failed assertion in the check ends the watch.
int WatchTheWavesNumber(
    PlayerDriver& player, int frames,
    const std::function<void(int frame, const WorldText& text, const Rect& letters)>& check) {
  const Handle<GameObject> banners = FindObject("Wave Texts");
  int shown = 0;
  for (int frame = 0; frame < frames && !testing::Test::HasFatalFailure(); ++frame, player.Frames()) {
    for (const Handle<WorldText>& text : banners->GetComponentsInChildren<WorldText>()) {
      if (text->color.a < 0.05f) continue;
      ++shown;
      check(frame, *text, LettersOnScreen(*text));
    }
  }
  return shown;
}

// Later waves bring taller guardians to the grid's front row and bosses whose bars hang under the top bar:
// the wave's number reads clear of every bar that the watched lane shows, which the interface draws over it.
TEST(OnScreenMatch, TheWavesNumberReadsClearOfEveryBarOfTheLaneWaveAfterWave) {
  for (const auto& [screen, language] : {std::pair{kScreenShapes[0], "English"},
                                         {kScreenShapes[1], "Spanish"},
                                         {kScreenShapes[2], "English"},
                                         {kScreenShapes[2], "Spanish"}}) {
    SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
    ShownMatch shown(0, 2, {}, screen, language);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
    bool sawABoss = false;
    // The first boss comes with the fourth wave, which a lone hero still lives to see.
    for (int wave = 1; wave <= 4; ++wave) {
      SCOPED_TRACE(fmt::format("wave {}", wave));
      WaitForCombat(player, 180);
      const int framesWithBanner =
          WatchTheWavesNumber(player, 300, [&](int frame, const WorldText& text, const Rect& letters) {
            for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
              const Handle<HealthBarView> bar = bars->BarOf(*unit);
              if (!bar || bar->Alpha() <= 0 || !unit->hipShadow) continue;
              sawABoss |= unit->IsBoss();
              const Rect covered = BarOnScreen(*bar);
              ASSERT_TRUE(letters.Intersection(covered).IsEmpty())
                  << "frame " << frame << ": " << text.text << " " << Describe(letters) << " on "
                  << unit->assetID << " " << Describe(covered);
            }
          });
      EXPECT_GT(framesWithBanner, 60) << "the wave's number was shown";
      if (wave < 4) WaitForTheNextBuildPhase(player, 240);
    }
    EXPECT_TRUE(sawABoss) << "a boss came while the number showed";
  }
}

// Picks the first loadout guardian and builds it on the free cell highest on the screen, the grid's far row.
void BuildFirstGuardianFarthestAway(PlayerDriver& player) {
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  std::vector<Vec3> dots = ShownConstructionDots();
  ASSERT_FALSE(dots.empty());
  const Vec3 farthest = *std::ranges::max_element(
      dots, {}, [](const Vec3& dot) { return Camera::Main()->WorldToScreenPoint(dot).y; });
  const int before = OwnGuardians();
  player.ClickAt(player.PointOf(farthest));
  player.Frames(2);
  player.Click("Confirm Placement");
  player.WaitUntil("the server builds the guardian", [&] { return OwnGuardians() == before + 1; });
}

// The hero, and four guardians in the grid's far row, as the tutorial has the player build them.
void PlaceHeroAndAFullFarRow(ShownMatch& shown) {
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  SetServerGold(shown.match, 0, 1000);
  player.WaitUntil("the gold",
                   [] { return PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() >= 1000; });
  for (int guardian = 0; guardian < 4; ++guardian) BuildFirstGuardianFarthestAway(player);
}

// A whole far row of guardians, as the tutorial has the player build it, with a fifth still waiting for Place
// as the phase ends: from the fight's start the wave's number reads clear of every unit with a bar, the bar
// and the body under it, and of the band that says the fifth was not built.
TEST(OnScreenMatch, TheWavesNumberLeavesAFullFarRowAndTheWordOnAnUnbuiltGuardianInSight) {
  for (const auto& [screen, language] : {std::pair{kScreenShapes[0], "English"},
                                         {kScreenShapes[1], "Spanish"},
                                         {kScreenShapes[2], "Spanish"}}) {
    SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
    ShownMatch shown(0, 2, {}, screen, language);
    PlayerDriver& player = shown.player;
    PlaceHeroAndAFullFarRow(shown);
    PickFirstGuardianPlace(player);
    WaitForCombat(player);
    const Handle<GameObject> band = FindObject("Guardian Picker/Placement Refused");
    const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
    int framesWithBoth = 0;
    const int framesWithBanner =
        WatchTheWavesNumber(player, 300, [&](int frame, const WorldText& text, const Rect& letters) {
          for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
            const Handle<HealthBarView> bar = bars->BarOf(*unit);
            if (!bar || bar->Alpha() <= 0 || !unit->hipShadow) continue;
            const Rect covered = UnitOnScreen(*unit);
            ASSERT_TRUE(letters.Intersection(covered).IsEmpty())
                << "frame " << frame << ": " << text.text << " " << Describe(letters) << " on "
                << unit->assetID << " " << Describe(covered);
          }
          if (!band->IsActive()) return;
          ++framesWithBoth;
          const Rect words = band->GetComponent<RectTransform>()->ScreenRect();
          ASSERT_TRUE(letters.Intersection(words).IsEmpty())
              << "frame " << frame << ": " << text.text << " " << Describe(letters) << " under the band "
              << Describe(words);
        });
    EXPECT_GT(framesWithBanner, 60) << "the wave's number was shown";
    EXPECT_GT(framesWithBoth, 30) << "the word on the unbuilt guardian was shown with it";
  }
}

TEST(OnScreenMatch, TheWavesNumberStaysClearOfTheTopBarAndItsTierBadgeAsTheCameraDropsToTheLane) {
  InTheFirstCombatOnEveryScreen(
      [](glm::ivec2 screen, PlayerDriver& player) {
        const Handle<GameObject> banners = FindObject("Wave Texts");
        ASSERT_TRUE(banners);
        int framesWithBanner = 0;
        for (int frame = 0; frame < 300; ++frame, player.Frames()) {
          for (const Handle<WorldText>& text : banners->GetComponentsInChildren<WorldText>()) {
            if (text->color.a < 0.05f) continue;
            ++framesWithBanner;
            const Rect letters = LettersOnScreen(*text);
            ASSERT_TRUE(Rect({0, 0}, Vec2(screen)).Intersection(letters) == letters)
                << "frame " << frame << ": " << text->text << " " << Describe(letters) << " off the screen";
            for (const char* covering : {"Bar", "Bar/Tiers"}) {
              const Rect piece = ScreenRectOf("Tug Of War", covering);
              ASSERT_TRUE(piece.Intersection(letters).IsEmpty())
                  << "frame " << frame << ": " << text->text << " " << Describe(letters) << " under "
                  << covering << " " << Describe(piece);
            }
          }
        }
        EXPECT_GT(framesWithBanner, 60) << "the wave's number was shown";
      },
      {"English", "Spanish"});
}

TEST(OnScreenMatch, TheBarOfAVoidCreatureIsNoWiderThanTwoOfThemShoulderToShoulder) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2, PlayerDriver& player) {
    const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
    const Handle<Camera> camera = Camera::Main();
    int measured = 0;
    for (int frame = 0; frame < 1200 && measured < 20; ++frame, player.Frames()) {
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        if (unit->faction != UnitFaction::Attacker || unit->IsBoss() || !unit->hipShadow) continue;
        const Handle<HealthBarView> bar = bars->BarOf(*unit);
        if (!bar || bar->Alpha() < 1) continue;
        // Two bodies side by side across the view, as close as they can stand.
        const Vec3 at = unit->hipShadow->Position();
        const Vec3 across = camera->Host().Right() * (2 * unit->GetUnitRadius());
        const float pair = glm::distance(Vec2(camera->WorldToScreenPoint(at - across)),
                                         Vec2(camera->WorldToScreenPoint(at + across)));
        const Rect shownBar = BarOnScreen(*bar);
        ASSERT_LE(shownBar.max.x - shownBar.min.x, pair)
            << "frame " << frame << ": " << unit->assetID << "'s bar " << Describe(shownBar);
        ++measured;
      }
    }
    EXPECT_GT(measured, 0) << "a hurt void creature came into view";
  });
}

TEST(OnScreenMatch, TheBastionsLossStaysOffTheLaneBannersAndTheCardsWhileTheCameraShowsTheOverrunBastion) {
  // A duel raises two banners at most, a 2 vs 2 all four: the own lane lost, the partner's, and both
  // enemies'.
  for (const auto& [lanes, raised] :
       {std::pair{2, std::vector<std::string>{"Ally Lost", "Enemy Defended"}},
        std::pair{4,
                  std::vector<std::string>{"Ally Defended", "Ally Lost", "Enemy Defended", "Enemy Lost"}}}) {
    SCOPED_TRACE(fmt::format("{} lanes", lanes));
    InTheFirstCombatOnEveryScreen(
        [&raised](glm::ivec2 screen, PlayerDriver& player) {
          player.Wait(5);
          const Handle<GameObject> banners = FindObject("Lane Banners");
          for (const std::string& banner : raised) banners->FindChild(banner)->SetActive(true);
          const LaneId own = PrototypeLogic::PlayerMatchData()->LaneID();
          FindComponent<CameraFSM>()->ShowLaneLost(own, true);
          player.Wait(1);
          PrototypeLogic::Instance()->TugOfWarValueChanged.Raise(150, 200, own, false);
          player.Wait(0.3);
          const Handle<WorldText> loss = LaneUtility::Get(own)
                                             ->LaneObj->GetComponentInChildren<ZuvodivDamageNumber>()
                                             ->GetComponent<WorldText>();
          ASSERT_GT(loss->color.a, 0.5f);
          const Rect letters = LettersOnScreen(*loss);
          EXPECT_TRUE(Rect({0, 0}, Vec2(screen)).Intersection(letters) == letters) << Describe(letters);
          for (int i = 0; i < banners->ChildCount(); ++i) {
            const GameObject& banner = banners->Child(i);
            if (!banner.IsActive()) continue;
            const Rect covered = banner.GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(covered.Intersection(letters).IsEmpty())
                << "the loss " << Describe(letters) << " on " << banner.Name() << " " << Describe(covered);
          }
          // The cards stay in the hand through the view of the bastion.
          ASSERT_TRUE(player.Sees("Card Hand/Hand"));
          const Rect cards = ScreenRectOf("Card Hand", "Hand");
          EXPECT_TRUE(cards.Intersection(letters).IsEmpty())
              << "the loss " << Describe(letters) << " over the cards " << Describe(cards);
        },
        {"English", "Spanish"}, lanes);
  }
}

Rect TopBarBand(glm::ivec2 screen);

// The view of an overrun bastion shows the bastion and the creatures before it, at its court's front, clear
// of the cards and whole on the screen, on every screen.
TEST(OnScreenMatch, TheViewOfAnOverrunBastionShowsItAndTheCreaturesBeforeItAboveTheCards) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2 screen, PlayerDriver& player) {
    const LaneId own = PrototypeLogic::PlayerMatchData()->LaneID();
    FindComponent<CameraFSM>()->ShowLaneLost(own, true);
    player.Wait(1.5);
    const Lane& lane = *LaneUtility::Get(own);
    const Vec3 bastion = lane.BastionPoint->Position();
    const Vec3 home = lane.Anchor->GetHomePosition();
    const Vec3 towardsTheGrid = Normalized(Vec3(home.x - bastion.x, 0, home.z - bastion.z));
    const Rect cards = ScreenRectOf("Card Hand", "Hand");
    const Rect whole{{0, 0}, Vec2(screen)};
    // Where melee creatures strike the bastion, and a little further out where the next ones wait.
    for (const float out : {4.0f, 8.0f}) {
      const Vec3 seen = Camera::Main()->WorldToScreenPoint(bastion + towardsTheGrid * out);
      EXPECT_GT(seen.z, 0);
      EXPECT_TRUE(whole.Contains(Vec2(seen))) << out << " before the bastion at " << seen.x << ", " << seen.y;
      EXPECT_GT(seen.y, cards.max.y + 0.05f * screen.y)
          << out << " before the bastion at " << seen.y << ", under the cards' top " << cards.max.y;
    }
    // The crystal, its middle, where the hits that cost resistance show, is under the top bar.
    const Vec3 crystal = Camera::Main()->WorldToScreenPoint(bastion + kUp * 6.0f);
    EXPECT_LT(crystal.y, TopBarBand(screen).min.y) << "the crystal at " << crystal.y;
  });
}

// An enemy lane breaks while the lanes of a 2 vs 2 have all been decided: the gold that the break brings and
// the plasma of a bonus rise under the top bar while every lane banner stands.
TEST(OnScreenMatch, TheBonusPopupsStayOffTheLaneBannersWhileBothAreUp) {
  InTheFirstCombatOnEveryScreen(
      [](glm::ivec2, PlayerDriver& player) {
        const Handle<GameObject> banners = FindObject("Lane Banners");
        for (const char* banner : {"Ally Defended", "Ally Lost", "Enemy Defended", "Enemy Lost"})
          banners->FindChild(banner)->SetActive(true);
        PrototypeLogic::Instance()->ReceievedOpposingLaneDefeatBonus.Raise(150);
        PrototypeLogic::Instance()->ReceivedEndOfWaveBonus.Raise(
            PlayerEndOfWaveBonuses{.plasmaWaveCleared = 4});
        int framesWithBoth = 0;
        for (int frame = 0; frame < 120; ++frame, player.Frames()) {
          for (const char* popup : {"Gold Bonus", "Plasma Bonus"}) {
            const Handle<GameObject> shown = FindObject("Bonus Popups")->FindChild(popup);
            if (shown->GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
            if (popup == std::string_view("Gold Bonus")) ++framesWithBoth;
            const Rect letters = shown->GetComponent<RectTransform>()->ScreenRect();
            for (int i = 0; i < banners->ChildCount(); ++i) {
              const Rect banner = banners->Child(i).GetComponent<RectTransform>()->ScreenRect();
              ASSERT_TRUE(letters.Intersection(banner).IsEmpty())
                  << "frame " << frame << ": " << popup << " " << Describe(letters) << " over "
                  << banners->Child(i).Name() << " " << Describe(banner);
            }
          }
        }
        EXPECT_GT(framesWithBoth, 30) << "the lane's break was shown";
      },
      {"English", "Spanish"}, 4);
}

TEST(OnScreenMatch, AHerosArrivalStaysOffTheLaneBannersOfTheWaveBefore) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2, PlayerDriver& player) {
    // Both teams' words on the last wave are up when an enemy hero walks into the own lane.
    const Handle<GameObject> banners = FindObject("Lane Banners");
    for (const char* banner : {"Ally Defended", "Enemy Defended"})
      banners->FindChild(banner)->SetActive(true);
    HeroArrivalFeedback::Activate("Ada", TEAM_ID::TeamB);
    player.Wait(0.5);
    const Rect arrival =
        FindObject("Notices")->FindChild("Hero Arrival")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(arrival.Intersection(ScreenRectOf("Tug Of War", "Bar")).IsEmpty()) << Describe(arrival);
    for (const char* name : {"Ally Defended", "Enemy Defended"}) {
      const Rect banner = banners->FindChild(name)->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_TRUE(arrival.Intersection(banner).IsEmpty())
          << "the arrival " << Describe(arrival) << " on " << name << " " << Describe(banner);
    }
    // Nor does it hide the gold or the news of fallen heroes beside it, which gives way while it shows.
    ShowThreeKillNotices();
    player.Frames(3);
    const Handle<GameObject> feed = FindObject("Kill Feed");
    std::vector<std::pair<std::string, Rect>> others = {{"the gold", ScreenRectOf("Match Info", "Gold")}};
    const bool isFeedShown = feed->GetComponent<CanvasGroup>()->alpha > 0.05f;
    for (int i = 0; isFeedShown && i < feed->ChildCount(); ++i)
      others.emplace_back(fmt::format("kill notice {}", i),
                          feed->Child(i).GetComponent<RectTransform>()->ScreenRect());
    for (const auto& [name, covered] : others) {
      EXPECT_TRUE(arrival.Intersection(covered).IsEmpty())
          << "the arrival " << Describe(arrival) << " on " << name << " " << Describe(covered);
    }
  });
}

// Points spread over the cells of the own grid, where they lie on the screen.
std::vector<Vec2> GridOnScreen(PlayerDriver& player) {
  const Handle<GameObject> grid = FindObject("UnitCreationSpace");
  const Vec3 size = grid->GetComponent<BoxCollider>()->Size();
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
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    player.WaitUntil(
        "the intro ends and the hero's dots show", [] { return !ShownConstructionDots().empty(); },
        kIntroSeconds);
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
    WaitForCombat(player);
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
    shown.player.WaitUntil("the intro ends", [] { return !ShownConstructionDots().empty(); }, kIntroSeconds);
    const Handle<MatchClientUIReferences> references = MatchClientUIReferences::Find();
    ASSERT_TRUE(references);
    EXPECT_TRUE(references->dialogWindow) << "the interface's message box";
    EXPECT_EQ(static_cast<bool>(references->UICamera), listsMasks);
    EXPECT_EQ(FindComponent<MatchGestureTracker>()->UICamera().Get(), references->UICamera.Get());
  }
}

// In combat the ring holds the fight's mark rather than standing empty.
TEST(OnScreenMatch, TheCountdownShowsItsNumberInTheBuildPhasesAndTheFightsMarkInCombat) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  constexpr std::string_view kNumber = "Tug Of War/Bar/Countdown/Number";
  constexpr std::string_view kFight = "Tug Of War/Bar/Countdown/Fight";
  player.WaitUntil("the intro ends", [] { return !ShownConstructionDots().empty(); }, kIntroSeconds);
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
  EXPECT_TRUE(player.Sees(kNumber));
  EXPECT_FALSE(player.Sees(kFight));
  WaitForCombat(player);
  player.Frames(2);
  EXPECT_FALSE(player.Sees(kNumber));
  EXPECT_TRUE(player.Sees(kFight));
  WaitForTheNextBuildPhase(player);
  player.WaitFor(kNumber);
  EXPECT_NE(player.TextOf(kNumber), "0");
  EXPECT_FALSE(player.Sees(kFight));
}

// Once the build phase's own seconds run, the countdown reads the whole seconds that the server leaves before
// it turns to the fight, never more, in the first phase and in a later one; a guardian placed as it reads 1
// is built.
TEST(OnScreenMatch, TheCountdownReadsTheSecondsTheServerLeavesAndAGuardianPlacedAtOneIsBuilt) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  constexpr std::string_view kNumber = "Tug Of War/Bar/Countdown/Number";
  const auto serverNow = [&shown] {
    const World::Scope server(shown.match.Server());
    return Network::ServerTime();
  };
  // The seconds the server still gives, against the number shown, each frame of the phase: the first frame
  // on which they part says how.
  std::string parted;
  int lastNumber = -1;
  double lastLeft = 0;
  const auto readEveryFrame = [&](const std::function<void(int shownSeconds)>& onEach) {
    const PrototypeLogic& model = *PrototypeLogic::Instance();
    while (MatchContext::Current().phase == MatchPhase::Build) {
      const int number = std::stoi(player.TextOf(kNumber));
      const double left = model.BuildPhaseEndTime() - serverNow();
      const bool isCounting = serverNow() >= model.BuildPhaseStartTime();
      if (parted.empty() &&
          (number > std::max(left, 0.0) + 0.05 || (isCounting && number + 1 <= left - 0.05)))
        parted = fmt::format("{} shown with {:.2f} s left before the fight", number, left);
      onEach(number);
      lastNumber = number;
      lastLeft = left;
      player.Frames();
    }
  };
  // The fight comes as the countdown runs out, not before it and not long after.
  const auto expectTheFightAtZero = [&](std::string_view phase) {
    EXPECT_EQ(lastNumber, 0) << "the fight came early, " << phase;
    EXPECT_LT(lastLeft, 0.1) << phase;
    EXPECT_GT(lastLeft, -0.5) << "the fight came late, " << phase;
  };
  ASSERT_TRUE(PlaceHero(player));
  readEveryFrame([](int) {});
  EXPECT_EQ(parted, "") << "in the first build phase";
  expectTheFightAtZero("in the first build phase");

  WaitForTheNextBuildPhase(player);
  player.WaitFor("Guardian Picker/Slot 1/Picture");
  PickFirstGuardianPlace(player);
  bool placed = false;
  readEveryFrame([&](int number) {
    if (number != 1 || placed) return;
    ASSERT_TRUE(player.CanClick("Confirm Placement"));
    player.Click("Confirm Placement");
    placed = true;
  });
  EXPECT_EQ(parted, "") << "in the second build phase";
  expectTheFightAtZero("in the second build phase");
  ASSERT_TRUE(placed) << "the countdown never read 1";
  player.WaitUntil("the server builds the guardian placed at 1", [] { return OwnGuardians() == 1; });
}

// Whether the own grid's middle is on the screen, away from its edges.
bool IsGridInView(PlayerDriver& player) {
  const Handle<GameObject> grid = FindObject("UnitCreationSpace");
  const GameObject& camera = Camera::Main()->Host();
  // A point behind the camera projects onto the screen too.
  if (glm::dot(camera.Forward(), grid->Position() - camera.Position()) <= 0) return false;
  try {
    const Vec2 middle = player.PointOf(grid->Position());
    const Vec2 screen(Screen::Width(), Screen::Height());
    return middle.x > screen.x * 0.2f && middle.x < screen.x * 0.8f && middle.y > screen.y * 0.2f &&
           middle.y < screen.y * 0.8f;
  } catch (const DriverError&) {
    return false;
  }
}

// Whether a shutter of the camera's wave banner still stands over the view.
bool IsAShutterClosed() {
  return std::ranges::any_of(FindComponents<Quad>(), [](const Handle<Quad>& quad) {
    const GameObject& shutter = quad->Host();
    return Contains(shutter.Name(), "Shutter") && shutter.IsActive() &&
           std::abs(shutter.LocalPosition().y) < 4;
  });
}

TEST(OnScreenMatch, AfterALostLaneAndAFallenHeroEveryBuildPhaseShowsTheGridFromItsStartAndKeepsIt) {
  // With no guardian the lane falls and the hero with it, wave after wave, on either team of a duel and of a
  // 2 vs 2.
  for (const auto& [lane, lanes] : {std::pair{0, 2}, std::pair{1, 4}}) {
    SCOPED_TRACE(fmt::format("lane {} of {}", lane, lanes));
    ShownMatch shown(lane, lanes);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    for (int wave = 0; wave < 3; ++wave) {
      WaitForCombat(player, 120);
      player.WaitUntil(
          "a build phase after a lost lane",
          [] {
            return MatchContext::Current().phase == MatchPhase::Build &&
                   PrototypeLogic::Instance()->WasLaneLostInLastWave();
          },
          300);
      const double start = Time::Now();
      double firstInView = -1;
      double inView = 0;
      while (MatchContext::Current().phase == MatchPhase::Build) {
        if (IsGridInView(player) && !IsAShutterClosed()) {
          if (firstInView < 0) firstInView = Time::Now() - start;
          inView += Time::Delta();
        }
        player.Frames();
      }
      const double length = Time::Now() - start;
      SCOPED_TRACE(fmt::format("wave {}: a build phase of {:.1f} s, the grid first in view after {:.1f} s",
                               MatchContext::Current().wave, length, firstInView));
      ASSERT_GE(firstInView, 0);
      EXPECT_LT(firstInView, 0.6) << "the view stays on what the wave left";
      EXPECT_GT(inView, length - 1) << "the grid leaves the view";
    }
  }
}

// The guardians of every lane that a wave sent up the lane, fallen or standing, as this client shows them.
std::vector<Handle<UnitInfo>> ReturningGuardians() {
  std::vector<Handle<UnitInfo>> guardians;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    if (unit->faction == UnitFaction::Defender && !unit->IsHero() && !unit->IsZuvodiv() &&
        !unit->GetComponent<MercHoloTeleport>())
      guardians.push_back(unit);
  }
  return guardians;
}

bool IsFigureShown(const UnitInfo& unit) {
  return unit.Host().IsActive() &&
         std::ranges::all_of(unit.Host().GetComponentsInChildren<Model>(Inactive::Include),
                             [](const Handle<Model>& figure) { return figure->IsEnabled(); });
}

// A guardian goes up the lane to fight; between waves it goes home. As the build phase opens the grid shows
// each guardian in its cell at once, the own and an ally's alike, and not a grid emptied for a few seconds.
TEST(OnScreenMatch, EveryGuardianIsBackInItsCellAMomentAfterTheBuildPhaseOpens) {
  constexpr double kMoment = 0.5;
  ShownMatch shown(0, 4);
  PlayerDriver& player = shown.player;
  PlaceHeroAndOneGuardian(player);
  for (int wave = 0; wave < 2; ++wave) {
    WaitForCombat(player, 120);
    float farthest = 0;
    while (MatchContext::Current().phase == MatchPhase::Combat) {
      for (const Handle<UnitInfo>& guardian : ReturningGuardians())
        farthest = std::max(farthest, glm::distance(guardian->Position(), guardian->buildPhasePosition));
      player.Frames();
    }
    ASSERT_GT(farthest, 5) << "the guardians went up the lane";
    const double opened = Time::Now();
    std::set<int> lanes;
    while (MatchContext::Current().phase == MatchPhase::Build) {
      const double since = Time::Now() - opened;
      for (const Handle<UnitInfo>& guardian : ReturningGuardians()) {
        lanes.insert(guardian->CreatorLaneID());
        if (since < kMoment) continue;
        const float away = glm::distance(Flat(guardian->Position()), Flat(guardian->buildPhasePosition));
        ASSERT_LT(away, 0.1f) << "wave " << wave + 1 << ", " << since
                              << " s into the build phase: a guardian of lane "
                              << int{guardian->CreatorLaneID()} << " stands " << away << " m from its cell";
        ASSERT_TRUE(IsFigureShown(*guardian))
            << "wave " << wave + 1 << ", " << since << " s into the build phase: a guardian of lane "
            << int{guardian->CreatorLaneID()} << " is unseen";
      }
      player.Frames();
    }
    EXPECT_TRUE(lanes.contains(0) && lanes.contains(2)) << "the own lane's guardian and the ally's";
  }
}

// Whether a shutter of the camera's wave banner reaches into the middle half of the view, whose half
// height is 2.
bool IsTheMiddleOfTheViewShuttered() {
  return std::ranges::any_of(FindComponents<Quad>(), [](const Handle<Quad>& quad) {
    const GameObject& shutter = quad->Host();
    return Contains(shutter.Name(), "Shutter") && shutter.IsActive() &&
           std::abs(shutter.LocalPosition().y) - quad->size.y / 2 < 1;
  });
}

// The cells that the player builds on, as the main camera shows them.
Rect GridOnScreen() {
  const GameObject& grid = *FindObject("UnitCreationSpace");
  const Vec3 half = grid.GetComponent<BoxCollider>()->Size() / 2.0f;
  return ScreenBoxOf({grid.TransformPoint({half.x, half.y, 0}), grid.TransformPoint({-half.x, half.y, 0}),
                      grid.TransformPoint({half.x, -half.y, 0}), grid.TransformPoint({-half.x, -half.y, 0})});
}

// The word on the last wave that opens a build phase, while it shows.
std::optional<Rect> ShownWaveResultBanner() {
  for (const Handle<SnapTransitionPrefabToMainCamera>& transition :
       FindComponents<SnapTransitionPrefabToMainCamera>()) {
    const Handle<GameObject> banner = transition->Host().FindDescendant("Banner");
    if (banner && banner->GetComponent<CanvasGroup>()->alpha > 0.05f)
      return banner->GetComponent<RectTransform>()->ScreenRect();
  }
  return std::nullopt;
}

TEST(OnScreenMatch, TheWordOnTheLastWaveOpensTheBuildPhaseWithTheGridInSightAndUncovered) {
  // Without a guardian the first wave takes the lane, and the second is its own again after it.
  for (const auto& [screen, language] :
       {std::pair{kScreenShapes[0], "English"}, std::pair{kScreenShapes[1], "Spanish"},
        std::pair{kScreenShapes[2], "Spanish"}}) {
    SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
    ShownMatch shown(0, 2, {}, screen, language);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    WaitForCombat(player, 120);
    // The hero falls with its lane, and the view greys.
    const Handle<ColorGrading> grading = Camera::Main()->GetComponent<ColorGrading>();
    float greyest = 1;
    player.WaitUntil(
        "the next build phase",
        [&] {
          greyest = std::min(greyest, grading->blendAmount);
          return MatchContext::Current().phase == MatchPhase::Build;
        },
        300);
    EXPECT_LT(greyest, 0.5f) << "the hero's fall greyed the view";
    int framesWithBanner = 0;
    for (int frame = 0; MatchContext::Current().phase == MatchPhase::Build && frame < 150; ++frame) {
      EXPECT_EQ(grading->blendAmount, 1) << "frame " << frame << ": the view is still grey";
      // From the phase's first picture the shutters leave the middle of the view open on the grid.
      EXPECT_FALSE(IsTheMiddleOfTheViewShuttered()) << "frame " << frame;
      if (const std::optional<Rect> banner = ShownWaveResultBanner()) {
        ++framesWithBanner;
        const Rect grid = GridOnScreen();
        ASSERT_TRUE(banner->Intersection(grid).IsEmpty())
            << "frame " << frame << ": the banner " << Describe(*banner) << " over the grid "
            << Describe(grid);
        const Rect bar = ScreenRectOf("Tug Of War", "Bar");
        EXPECT_TRUE(banner->Intersection(bar).IsEmpty())
            << "frame " << frame << ": the banner " << Describe(*banner) << " over the top bar "
            << Describe(bar);
      }
      player.Frames();
    }
    EXPECT_GT(framesWithBanner, 20) << "the word on the wave was shown";
  }
}

struct ShownBadge {
  Handle<UnitInfo> unit;
  Rect badge;
  std::optional<Rect> price;
};

std::vector<ShownBadge> ShownBadges();
std::vector<Rect> ModelsOnScreen(const UnitInfo& unit);

// A whole far row of guardians stands nearest the top bar: the word on the wave that opens the next build
// phase reads between them, clear of the top bar and its tier badge, of their models as they come home,
// weapons and helmets and all, and of their upgrade prices.
TEST(OnScreenMatch, TheWordOnTheLastWaveLeavesTheTierBadgeAndAFullFarRowWithItsPricesInSight) {
  for (const auto& [screen, language] : {std::pair{kScreenShapes[0], "English"},
                                         {kScreenShapes[1], "Spanish"},
                                         {kScreenShapes[2], "English"}}) {
    SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
    ShownMatch shown(0, 2, {}, screen, language);
    PlayerDriver& player = shown.player;
    PlaceHeroAndAFullFarRow(shown);
    WaitForCombat(player);
    WaitForTheNextBuildPhase(player, 300);
    int framesWithBanner = 0;
    int framesWithPrices = 0;
    for (int frame = 0; MatchContext::Current().phase == MatchPhase::Build && frame < 150; ++frame) {
      player.Frames();
      const std::optional<Rect> banner = ShownWaveResultBanner();
      if (!banner) continue;
      ++framesWithBanner;
      // The tier changes as the build phase opens: its badge stays in sight beside the word.
      ASSERT_TRUE(IsDrawn(*FindObject("Tug Of War")->FindChild("Bar/Tiers"))) << "frame " << frame;
      std::vector<std::pair<std::string, Rect>> covered = {
          {"the top bar", ScreenRectOf("Tug Of War", "Bar")},
          {"the tier badge", ScreenRectOf("Tug Of War", "Bar/Tiers")},
          {"the lane map", FindObject("Lane Map")->GetComponent<RectTransform>()->ScreenRect()}};
      for (const Handle<UnitInfo>& unit : OwnDefenders()) {
        if (!IsFigureShown(*unit)) continue;
        for (const Rect& model : ModelsOnScreen(*unit)) covered.emplace_back(unit->assetID, model);
      }
      for (const ShownBadge& badge : ShownBadges()) {
        if (badge.price) covered.emplace_back("the price of " + badge.unit->assetID, *badge.price);
      }
      framesWithPrices += covered.size() > 6 ? 1 : 0;
      for (const auto& [what, place] : covered) {
        ASSERT_TRUE(banner->Intersection(place).IsEmpty())
            << "frame " << frame << ": the banner " << Describe(*banner) << " over " << what << " "
            << Describe(place);
      }
    }
    EXPECT_GT(framesWithBanner, 20) << "the word on the wave was shown";
    EXPECT_GT(framesWithPrices, 10) << "the guardians and their prices were in sight with it";
  }
}

// The wave's title as the build phase opens, once it shows.
std::string ShownWaveResultTitle(PlayerDriver& player) {
  std::string title;
  player.WaitUntil("the word on the wave", [&] {
    for (const Handle<SnapTransitionPrefabToMainCamera>& transition :
         FindComponents<SnapTransitionPrefabToMainCamera>()) {
      const Handle<GameObject> shown = transition->Host().FindDescendant("Title");
      if (shown && ShownWaveResultBanner()) title = shown->GetComponent<Text>()->GetText();
    }
    return !title.empty();
  });
  return title;
}

// A wave that the own lane held but that reached an ally's bastion cost the team resistance: the word on it
// says so, in the player's language.
TEST(OnScreenMatch, TheWordOnAWaveThatReachedAnAllysBastionSaysThatTheAlliedLaneWasLost) {
  for (const std::string language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    ShownMatch shown(0, 4, {}, kScreenShapes[0], language);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    WaitForCombat(player, 120);
    player.Wait(6);
    {
      const World::Scope server(shown.match.Server());
      FindComponent<TugOfWar>()->RegisterLaneLost(2, 10);
    }
    // The own lane holds: the void that comes to it falls at once.
    while (MatchContext::Current().phase == MatchPhase::Combat) {
      {
        const World::Scope server(shown.match.Server());
        for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
          if (unit->faction == UnitFaction::Attacker && unit->IsAlive() &&
              LaneUtility::GetUnitLane(unit->Host()) == 0)
            unit->SetUnitHealth(0);
        }
      }
      player.Frames(5);
    }
    ASSERT_FALSE(PrototypeLogic::Instance()->WasLaneLostInLastWave());
    EXPECT_EQ(ShownWaveResultTitle(player), Localization::Get("Match/ally_lane_fell"));
    EXPECT_NE(Localization::Get("Match/ally_lane_fell"), Localization::Get("Match/wave_cleared"));
  }
}

TEST(OnScreenMatch, TheLaneKeysMoveTheCameraLikeTheLaneButtonsAndAKeyWithoutALaneDoesNothing) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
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
  PlaceHeroAndOneGuardian(player);
  const std::string built = OwnGuardian()->Data().assetID;
  const Vec3 place = OwnGuardian()->Position();
  // The build badge of a new guardian keeps it from being tapped for a moment.
  player.WaitUntil("the guardian offers its upgrade",
                   [&] { return TapUnit(player, *OwnGuardian()) && player.CanClick("Upgrade"); });
  player.Click("Upgrade");
  player.WaitUntil("the server replaces the guardian",
                   [&] { return OwnGuardian() && OwnGuardian()->Data().assetID != built; });
  // Into a build phase with gold for another guardian.
  WaitForCombat(player);
  WaitForTheNextBuildPhase(player);
  player.WaitUntil(
      "gold for another guardian", [&] { return player.CanClick("Guardian Picker/Slot 1/Picture"); }, 60);
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_FALSE(ShownConstructionDots().empty());
  for (const Vec3& dot : ShownConstructionDots())
    EXPECT_GT(glm::distance(Flat(dot), Flat(place)), 0.5f) << "a dot is offered under the upgraded guardian";
}

TEST(OnScreenMatch, AGuardiansUpgradeAndSaleLeaveWithTheBuildPhaseAndComeBackWithTheNext) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroAndOneGuardian(player);
  player.WaitUntil("the guardian offers its upgrade", [&] {
    return TapUnit(player, *OwnGuardian()) && player.CanClick("Guardian Picker/Upgrade");
  });
  WaitForCombat(player);
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Guardian Picker/Upgrade")) << "the open offer closes";
  player.Wait(5);
  // Attackers may have felled it by now.
  if (const Handle<UnitInfo> guardian = OwnGuardian(); guardian && TapUnit(player, *guardian))
    player.Frames(5);
  EXPECT_FALSE(player.Sees("Guardian Picker/Upgrade")) << "a tap in combat offers nothing";
  EXPECT_FALSE(player.Sees("Guardian Picker/Sell"));
  WaitForTheNextBuildPhase(player);
  player.WaitUntil("the guardian offers its upgrade again", [&] {
    return OwnGuardian() && TapUnit(player, *OwnGuardian()) && player.CanClick("Guardian Picker/Upgrade");
  });
}

bool HologramStands() {
  return std::ranges::any_of(FindComponents<UnitInfo>(), [](const Handle<UnitInfo>& unit) {
    return Contains(unit->Host().Name(), ConstructionPointMarker::kHologramName);
  });
}

// Whether one tap on the guardian, in the frames that follow it, offers the guardian's choices.
bool OneTapOffers(PlayerDriver& player, const UnitInfo& guardian) {
  if (!TapUnit(player, guardian)) return false;
  for (int frame = 0; frame < 5; ++frame, player.Frames()) {
    if (player.CanClick("Guardian Picker/Selection/Sell")) return true;
  }
  return false;
}

int ServerGold(ScriptedMatch& match, int lane) {
  const World::Scope scope(match.Server());
  return FindComponent<NetworkGameServer>()->GetPlayer(static_cast<LaneId>(lane))->CurrentGoldAcquired();
}

int ShownGold(PlayerDriver& player) {
  return std::stoi(player.TextOf("Match Info/Gold/Label"));
}

// The wave's bonus is in the gold from the build phase's first moment, so that the player knows from the
// start what there is to spend in it, and an upgrade tried at once is not refused for want of it.
TEST(OnScreenMatch, TheWavesBonusIsInTheGoldAsTheBuildPhaseOpens) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroAndOneGuardian(player);
  WaitForCombat(player);
  int goldInCombat = 0;
  player.WaitUntil(
      "the next build phase",
      [&] {
        if (MatchContext::Current().phase == MatchPhase::Combat) goldInCombat = ServerGold(shown.match, 0);
        return MatchContext::Current().phase == MatchPhase::Build;
      },
      120);
  player.Wait(0.6);
  const int gold = ShownGold(player);
  EXPECT_EQ(gold, ServerGold(shown.match, 0));
  EXPECT_GT(gold, goldInCombat) << "the wave's bonus has been paid";
  player.Wait(4);
  EXPECT_EQ(ShownGold(player), gold) << "gold comes in after the phase has opened";
}

// A tap on a built guardian while a pick from the tray waits for its cell is a tap on a cell that is taken:
// it says so, and the pick waits on, marked, until its tile is tapped again, after which the guardian's
// choices come at a tap. A pick left unplaced when the fight comes is gone in the next build phase.
TEST(OnScreenMatch, ATapOnAGuardianWhileAPickWaitsSaysItsCellIsTakenAndNoPickOutlivesItsBuildPhase) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroAndOneGuardian(player);
  SetServerGold(shown.match, 0, 2000);
  player.WaitUntil("the guardian offers its upgrade", [&] {
    return TapUnit(player, *OwnGuardian()) && player.CanClick("Guardian Picker/Upgrade");
  });
  player.Click("Guardian Picker/Selection/Keep");

  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_FALSE(ShownConstructionDots().empty()) << "the pick lit its cells";
  EXPECT_FALSE(OneTapOffers(player, *OwnGuardian())) << "the guardian's choices took the pick's place";
  ASSERT_TRUE(player.Sees("Guardian Picker/Placement Refused")) << "the tap did nothing without a word";
  EXPECT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"), "That cell is taken");
  EXPECT_FALSE(ShownConstructionDots().empty()) << "the pick was let go";
  EXPECT_TRUE(player.Sees("Guardian Picker/Slot 1/Chosen")) << "the waiting pick's tile is no longer marked";
  EXPECT_FALSE(HologramStands());
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  EXPECT_TRUE(OneTapOffers(player, *OwnGuardian()))
      << "the guardian offers nothing once the pick is put back";
  player.Click("Guardian Picker/Selection/Keep");

  // Picked again, and left so.
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_FALSE(ShownConstructionDots().empty());
  WaitForCombat(player);
  WaitForTheNextBuildPhase(player);
  player.WaitUntil("the countdown starts",
                   [] { return Network::ServerTime() >= PrototypeLogic::Instance()->BuildPhaseStartTime(); });
  EXPECT_TRUE(ShownConstructionDots().empty()) << "the last build phase's pick still shows its cells";
  const Handle<UnitInfo> guardian = OwnGuardian();
  ASSERT_TRUE(guardian) << "the guardian came home";
  EXPECT_TRUE(OneTapOffers(player, *guardian)) << "the first tap of the build phase offered nothing";
}

// The middle of what shows of that, as soon as it shows, whether or not it takes a tap yet.
Vec2 WhereItShows(PlayerDriver& player, std::string_view query) {
  player.WaitFor(query);
  const std::vector<Sighting> seen = FindShown(query);
  if (seen.empty()) throw DriverError(fmt::format("{} does not show", query));
  return seen.front().area.Center();
}

// A panel that comes under the player's finger takes no press that began before it had settled, nor a tap
// in its first second: the tray that comes where the cards were as the fight ends, and the banner that comes
// over the lane as the match ends. A tap made once it stands does what it says.
TEST(OnScreenMatch, APressBegunAsTheTrayOrTheEndBannerComesDoesNothingOnThem) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  SetServerGold(shown.match, 0, 2000);
  const std::string tile = "Guardian Picker/Slot 1/Picture";
  const Vec2 onTile = player.PointOf(tile);
  WaitForCombat(player);
  // Held on a card from the fight into the build phase, and let go on the tile that came there.
  player.Press(kMousePointer, onTile);
  WaitForTheNextBuildPhase(player);
  player.Wait(1);
  player.Release(kMousePointer);
  player.Frames(2);
  EXPECT_TRUE(ShownConstructionDots().empty()) << "a press from the fight picked a guardian";
  WaitForCombat(player);
  // A tap meant for a card that a slow screen takes in a moment after the tray came.
  WaitForTheNextBuildPhase(player);
  const Vec2 whereItCame = WhereItShows(player, tile);
  player.Wait(0.7);
  player.ClickAt(whereItCame);
  player.Frames(2);
  EXPECT_TRUE(ShownConstructionDots().empty()) << "a tap made 0.7 s after the tray came picked a guardian";
  WaitForCombat(player);
  // Pressed as the tray comes, and let go once it has settled.
  WaitForTheNextBuildPhase(player);
  player.Press(kMousePointer, WhereItShows(player, tile));
  player.Wait(1);
  player.Release(kMousePointer);
  player.Frames(2);
  EXPECT_TRUE(ShownConstructionDots().empty()) << "a press begun as the tray came picked a guardian";
  player.Click(tile);
  player.Frames(2);
  EXPECT_FALSE(ShownConstructionDots().empty()) << "a tap on the settled tray picked nothing";

  {
    const World::Scope server(shown.match.Server());
    FindComponent<ServerGameLogic>()->EndMatch(TEAM_ID::TeamB);
  }
  const Vec2 onContinue = WhereItShows(player, "End Banner/Continue");
  player.Wait(0.3);
  player.ClickAt(onContinue);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("End Banner/Continue")) << "a tap meant for the fight left the match";
  player.Wait(1);
  player.Click("End Banner/Continue");
  player.WaitUntil("the lobby loader", [] { return HasSceneRoot("Lobby Loader Stand-in"); }, 60);
}

// A second tap on the picked guardian's tile puts the pick back, its hologram with it; a third picks it
// again. The picked tile is marked as long as its guardian waits to be built.
TEST(OnScreenMatch, ASecondTapOnThePickedGuardianPutsItBack) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  SetServerGold(shown.match, 0, 2000);
  const std::string tile = "Guardian Picker/Slot 1/Picture";
  player.WaitFor(tile);
  const auto chosenTiles = [&] {
    std::vector<int> chosen;
    for (int slot = 1; slot <= 3; ++slot) {
      if (player.Sees(fmt::format("Guardian Picker/Slot {}/Chosen", slot))) chosen.push_back(slot);
    }
    return chosen;
  };
  EXPECT_TRUE(chosenTiles().empty());
  player.Click(tile);
  player.Frames(2);
  ASSERT_FALSE(ShownConstructionDots().empty());
  EXPECT_EQ(chosenTiles(), std::vector{1}) << "the picked tile is not marked";
  player.Click(tile);
  player.Frames(2);
  EXPECT_TRUE(ShownConstructionDots().empty()) << "the pick stayed";
  EXPECT_TRUE(chosenTiles().empty()) << "the tile put back still looks picked";

  player.Click(tile);
  player.Frames(2);
  ASSERT_FALSE(ShownConstructionDots().empty()) << "the tile picks again";
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
  EXPECT_EQ(chosenTiles(), std::vector{1}) << "the pick waiting for Place is not marked";
  player.Click(tile);
  player.Frames(2);
  EXPECT_FALSE(HologramStands());
  EXPECT_FALSE(player.Sees("Guardian Picker/Placement"));
  EXPECT_TRUE(ShownConstructionDots().empty());

  // Another guardian's tile still swaps one pick for the other, and the mark with it; a built guardian
  // leaves no tile marked.
  player.Click(tile);
  player.Frames(2);
  player.Click("Guardian Picker/Slot 2/Picture");
  player.Frames(2);
  EXPECT_FALSE(ShownConstructionDots().empty());
  EXPECT_EQ(chosenTiles(), std::vector{2});
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
  player.Click("Confirm Placement");
  player.Frames(2);
  EXPECT_TRUE(chosenTiles().empty());
}

// A tap on a cell that the pick may not take says why, in the player's language: a guardian of the back
// rows tapped onto the front one, and any pick onto the hero's cell.
TEST(OnScreenMatch, ATapOnACellThatThePickMayNotTakeSaysWhy) {
  struct Words {
    std::string language;
    std::map<UnitRole, std::string> rows;
    std::string taken;
  };
  const std::vector<Words> table = {
      {"English",
       {{UnitRole::FarRanged, "Long-range guardians stand in the two back rows"},
        {UnitRole::MidRanged, "Mid-range guardians stand in the second and third rows from the back"}},
       "That cell is taken"},
      {"Spanish",
       {{UnitRole::FarRanged, "Los guardianes de largo alcance van en las dos filas traseras"},
        {UnitRole::MidRanged,
         "Los guardianes de alcance medio van en la segunda y la tercera fila desde atrás"}},
       "Esa casilla está ocupada"}};
  for (const Words& words : table) {
    SCOPED_TRACE(words.language);
    ShownMatch shown(0, 2, {}, {1280, 720}, words.language);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    SetServerGold(shown.match, 0, 2000);
    std::optional<int> ranged;
    UnitRole role{};
    for (int slot = 1; slot <= 3 && !ranged; ++slot) {
      role = LoadoutSelector::SelectedGuardians()[slot - 1]->GetUnitRole();
      if (words.rows.contains(role)) ranged = slot;
    }
    ASSERT_TRUE(ranged) << "the loadout has a guardian of the back rows";
    const std::string tile = fmt::format("Guardian Picker/Slot {}/Picture", *ranged);
    player.WaitFor(tile);
    player.Click(tile);
    player.Frames(2);
    const bool isTeamB = PrototypeLogic::PlayerMatchData()->TeamID() == TEAM_ID::TeamB;
    const Vec3 front =
        FindComponent<ConstructionGridManager>()->DotAt({2, isTeamB ? 0 : 4})->Host().Position();
    EXPECT_FALSE(player.Sees("Guardian Picker/Placement Refused"));
    player.ClickAt(player.PointOf(front));
    player.Frames(2);
    ASSERT_TRUE(player.Sees("Guardian Picker/Placement Refused")) << "nothing said why";
    EXPECT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"), words.rows.at(role));
    EXPECT_FALSE(HologramStands());
    EXPECT_FALSE(ShownConstructionDots().empty()) << "the pick waits for a cell it may take";

    for (const Handle<UnitInfo>& hero : OwnDefenders()) {
      if (!hero->IsHero()) continue;
      player.ClickAt(player.PointOf(hero->Position()));
      player.Frames(2);
      EXPECT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"), words.taken);
    }
    // Long enough for a player who looks once in ten seconds, and then gone.
    player.Wait(10);
    EXPECT_TRUE(player.Sees("Guardian Picker/Placement Refused"))
        << "the word went before a look could see it";
    player.Wait(2.5);
    EXPECT_FALSE(player.Sees("Guardian Picker/Placement Refused")) << "the word stays for good";
  }
}

// The bands under the top bar that ask for the hero, say why a cell does not take the pick and ask for Place
// stand clear of the lane map beside them, icon and all, on every screen.
TEST(OnScreenMatch, TheBandsUnderTheTopBarLeaveTheLaneMapClearOnEveryScreen) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    const auto expectClear = [&](std::string_view band) {
      player.WaitFor(band);
      const Rect map = FindObject("Lane Map")->GetComponent<RectTransform>()->ScreenRect();
      const Rect words = FindObject(band)->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_TRUE(map.Intersection(words).IsEmpty())
          << band << " " << Describe(words) << " on " << Describe(map);
    };
    WaitForTheIntro(player);
    expectClear("PlaceYourHeroText");
    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
    SetServerGold(shown.match, 0, 2000);
    player.WaitFor("Guardian Picker/Slot 1/Picture");
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    for (const Handle<UnitInfo>& hero : OwnDefenders()) {
      if (hero->IsHero()) player.ClickAt(player.PointOf(hero->Position()));
    }
    expectClear("Guardian Picker/Placement Refused");
    ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
    expectClear("Guardian Picker/Place Prompt");
  }
}

// The hero stands, and the first guardian's hologram on a cell waits for Place, with gold to spare.
void PlaceHeroAndAGuardiansHologram(ShownMatch& shown) {
  ASSERT_TRUE(PlaceHero(shown.player));
  SetServerGold(shown.match, 0, 2000);
  shown.player.WaitFor("Guardian Picker/Slot 1/Picture");
  PickFirstGuardianPlace(shown.player);
}

// Place on a cell that someone has stepped onto since its hologram stood there says so, and the pick waits
// for another cell.
TEST(OnScreenMatch, PlaceOnACellThatSomeoneStandsOnSaysItIsTakenAndThePickWaits) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroAndAGuardiansHologram(shown);
  Handle<UnitInfo> hologram;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (Contains(unit->Host().Name(), ConstructionPointMarker::kHologramName)) hologram = unit;
  }
  ASSERT_TRUE(hologram);
  for (const Handle<UnitInfo>& hero : OwnDefenders()) {
    if (hero->IsHero()) hero->Host().SetPosition(hologram->Position());
  }
  player.Click("Confirm Placement");
  player.Frames(2);
  ASSERT_TRUE(player.Sees("Guardian Picker/Placement Refused")) << "Place did nothing without a word";
  EXPECT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"), "That cell is taken");
  EXPECT_FALSE(ShownConstructionDots().empty()) << "the pick was let go";
  EXPECT_FALSE(HologramStands());
}

// A tap on a cell that the pick may not take, while its hologram stands on another, leaves nothing for Place
// to build: the player has turned from that cell, and Place never builds where the player no longer looks.
TEST(OnScreenMatch, ARefusedCellTakesTheHologramOffTheCellTappedBefore) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroAndAGuardiansHologram(shown);
  const Vec2 onPlace = player.PointOf("Confirm Placement");
  player.WaitUntil("the gold that the server gave", [&] { return ShownGold(player) == 2000; });
  const int gold = ShownGold(player);
  for (const Handle<UnitInfo>& hero : OwnDefenders()) {
    if (hero->IsHero()) player.ClickAt(player.PointOf(hero->Position()));
  }
  player.Frames(2);
  ASSERT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"), "That cell is taken");
  EXPECT_FALSE(HologramStands()) << "the cell tapped before still holds the guardian";
  EXPECT_FALSE(player.Sees("Confirm Placement")) << "Place is offered with nothing on a cell";
  player.ClickAt(onPlace);
  player.Wait(kAnswerSeconds);
  EXPECT_EQ(OwnGuardians(), 0) << "Place built on the cell tapped before";
  EXPECT_EQ(ShownGold(player), gold);
  EXPECT_FALSE(ShownConstructionDots().empty()) << "the pick waits for a cell";
  ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
  player.Click("Confirm Placement");
  player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
}

// A guardian on its cell is a hologram until Place is pressed: the band under the top bar says so while it
// waits, makes way a moment for a refusal, and goes once the guardian is built or let go.
TEST(OnScreenMatch, AGuardianOnItsCellAsksForPlaceUntilItIsBuilt) {
  constexpr std::string_view kPrompt = "Guardian Picker/Place Prompt";
  for (const auto& [language, words] : {std::pair{"English", "Tap Place to build it there"},
                                        std::pair{"Spanish", "Toca Colocar para construirlo ahí"}}) {
    SCOPED_TRACE(language);
    ShownMatch shown(0, 2, {}, {1280, 720}, language);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    EXPECT_FALSE(player.Sees(kPrompt)) << "the hero is built at the first tap";
    player.WaitFor("Guardian Picker/Slot 1/Picture");
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    EXPECT_FALSE(player.Sees(kPrompt)) << "the pick has no cell yet";
    ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
    ASSERT_TRUE(player.Sees(kPrompt)) << "nothing says that Place builds it";
    EXPECT_EQ(player.TextOf(std::string(kPrompt) + "/Label"), words);

    for (const Handle<UnitInfo>& hero : OwnDefenders()) {
      if (!hero->IsHero()) continue;
      player.ClickAt(player.PointOf(hero->Position()));
      player.Frames(2);
      EXPECT_TRUE(player.Sees("Guardian Picker/Placement Refused"));
      EXPECT_FALSE(player.Sees(kPrompt)) << "two words stand in one place";
      ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
      EXPECT_FALSE(player.Sees("Guardian Picker/Placement Refused")) << "the refusal outstays the next step";
      EXPECT_TRUE(player.Sees(kPrompt));
    }
    player.Click("Confirm Placement");
    player.Frames(2);
    EXPECT_FALSE(player.Sees(kPrompt));
    player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });

    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Cancel Placement"); }));
    EXPECT_TRUE(player.Sees(kPrompt));
    player.Click("Cancel Placement");
    player.Frames(2);
    EXPECT_FALSE(player.Sees(kPrompt));
  }
}

// The build phase that ends while a guardian waits on its cell for Place takes it away, and says so.
TEST(OnScreenMatch, AGuardianStillWaitingForPlaceAsTheBuildPhaseEndsIsSaidToBeUnbuilt) {
  ShownMatch shown(0, 2, {}, {1280, 720}, "Spanish");
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  player.WaitFor("Guardian Picker/Slot 1/Picture");
  PickFirstGuardianPlace(player);
  WaitForCombat(player);
  player.Frames(2);
  EXPECT_EQ(OwnGuardians(), 0);
  ASSERT_TRUE(player.Sees("Guardian Picker/Placement Refused")) << "the guardian went without a word";
  EXPECT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"),
            "Se acabó el tiempo antes de Colocar: el guardián en espera no se construyó");
  player.Wait(12.5);
  EXPECT_FALSE(player.Sees("Guardian Picker/Placement Refused"));

  // A phase that ends with nothing waiting says nothing.
  WaitForTheNextBuildPhase(player);
  BuildFirstGuardian(player);
  WaitForCombat(player);
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Guardian Picker/Placement Refused"));
}

// The plasma's "+" shows what the next production level costs, and the price moves on with each level.
TEST(OnScreenMatch, ThePlasmasUpgradeShowsItsPrice) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  const std::string price = "Plasma Bar/Charges/Upgrade Plasma/Price/Amount";
  const auto cost = [] { return int{PrototypeLogic::PlayerMatchData()->PlasmaIncreaseCost()}; };
  player.WaitFor(price);
  const int first = cost();
  EXPECT_EQ(player.TextOf(price), std::to_string(first));
  SetServerGold(shown.match, 0, 5000);
  player.Wait(1);
  player.Click("Plasma Bar/Charges/Upgrade Plasma");
  player.WaitUntil("the plasma is upgraded", [&] { return cost() != first; });
  player.Frames(2);
  EXPECT_EQ(player.TextOf(price), std::to_string(cost()));
  EXPECT_TRUE(ScreenRectOf("Plasma Bar", "Charges/Upgrade Plasma")
                  .Contains(ScreenRectOf("Plasma Bar", "Charges/Upgrade Plasma/Price").Center()))
      << "the price stands on the button it belongs to";
}

TEST(OnScreenMatch, TheBadgesOfNeighbouringGuardiansAndTheirPricesStayApartOnEveryScreen) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    // The second goes into the cell beside the first, in the same row.
    const Vec2 first = player.PointOf(OwnGuardian()->Position());
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    std::optional<Vec2> beside;
    for (const Vec3& dot : ShownConstructionDots()) {
      const Vec2 pixel = player.PointOf(dot);
      const auto distance = [&](Vec2 p) { return std::abs(p.y - first.y) * 4 + std::abs(p.x - first.x); };
      if (!beside || distance(pixel) < distance(*beside)) beside = pixel;
    }
    ASSERT_TRUE(beside);
    player.ClickAt(*beside);
    player.WaitFor("Confirm Placement");
    player.Click("Confirm Placement");
    player.WaitUntil("the server builds the second guardian", [] { return OwnGuardians() == 2; });
    // Rich enough for every upgrade, so that each badge offers its price.
    SetServerGold(shown.match, 0, 2000);
    player.Wait(5.5);
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);

    std::vector<std::pair<std::string, Rect>> shownParts;
    for (const Handle<GameObject>& badge : FindComponent<BuildPhaseIndicatorManager>()->Layer()->Children()) {
      if (!badge->IsActiveSelf()) continue;
      for (const char* part : {"Back", "Upgrade"}) {
        const Handle<GameObject> piece = badge->FindChild(part);
        if (piece && piece->IsActive())
          shownParts.emplace_back(fmt::format("{} of badge {}", part, badge->SiblingIndex()),
                                  piece->GetComponent<RectTransform>()->ScreenRect());
      }
    }
    ASSERT_EQ(shownParts.size(), 4u) << "two badges, each with its price";
    for (std::size_t i = 0; i < shownParts.size(); ++i) {
      for (std::size_t j = i + 1; j < shownParts.size(); ++j) {
        if (shownParts[i].first.substr(shownParts[i].first.find("badge")) ==
            shownParts[j].first.substr(shownParts[j].first.find("badge")))
          continue;
        EXPECT_TRUE(shownParts[i].second.Intersection(shownParts[j].second).IsEmpty())
            << shownParts[i].first << " " << Describe(shownParts[i].second) << " over " << shownParts[j].first
            << " " << Describe(shownParts[j].second);
      }
    }
  }
}

TEST(OnScreenMatch, AnUpgradeOnOfferShowsItsPriceAndTakesAPressOnlyOnceTheGoldPaysForIt) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const World::Scope scope(shown.Shown());
  PlaceHeroAndOneGuardian(player);
  const std::string built = OwnGuardian()->Data().assetID;
  const int price = ContentManager::GetGuardianUpgrades(OwnGuardian()->Data()).front()->goldCost;
  const auto clientGoldIs = [](int gold) {
    return [gold] { return PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() == gold; };
  };
  SetServerGold(shown.match, 0, price - 1);
  player.WaitUntil("the gold reaches the client", clientGoldIs(price - 1));
  player.WaitUntil("the guardian is offered for upgrade",
                   [&] { return TapUnit(player, *OwnGuardian()) && player.Sees("Guardian Picker/Upgrade"); });
  EXPECT_THAT(player.TextOf("Guardian Picker/Upgrade"), testing::HasSubstr(std::to_string(price)));
  EXPECT_FALSE(player.CanClick("Guardian Picker/Upgrade")) << "one gold short, the press would do nothing";

  // The bonus of a wave comes while the offer is open.
  SetServerGold(shown.match, 0, price);
  player.WaitUntil("the gold reaches the client", clientGoldIs(price));
  player.Frames(2);
  ASSERT_TRUE(player.CanClick("Guardian Picker/Upgrade"));
  player.Click("Guardian Picker/Upgrade");
  player.WaitUntil("the server upgrades the guardian",
                   [&] { return OwnGuardian() && OwnGuardian()->Data().assetID != built; });
  player.WaitUntil("the gold is spent", clientGoldIs(0));
}

TEST(OnScreenMatch, APickThatTheGoldNoLongerPaysForIsCancelledWithItsHologramAndDotsAndSaysWhy) {
  for (const std::string language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    ShownMatch shown(0, 2, {}, {1280, 720}, language);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    const std::string price = player.TextOf("Guardian Picker/Slot 1/Price/Cost");
    PickFirstGuardianPlace(player);
    ASSERT_TRUE(HologramStands());
    EXPECT_FALSE(player.Sees("Guardian Picker/Short Of Gold"));

    SetServerGold(shown.match, 0, 0);
    player.WaitUntil("the gold reaches the client",
                     [] { return PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() == 0; });
    player.Frames(2);
    EXPECT_FALSE(HologramStands());
    EXPECT_TRUE(ShownConstructionDots().empty());
    EXPECT_FALSE(player.CanClick("Confirm Placement"));
    // The tray agrees with the counter, and the player is told why the pick went.
    EXPECT_EQ(player.TextOf("Match Info/Gold/Label"), "0");
    EXPECT_FALSE(player.CanClick("Guardian Picker/Slot 1/Picture"));
    ASSERT_TRUE(player.Sees("Guardian Picker/Short Of Gold"));
    const std::string why = player.TextOf("Guardian Picker/Short Of Gold/Label");
    EXPECT_THAT(why, testing::HasSubstr(price));
    EXPECT_NE(why, Loc::Get("Match/short_of_gold")) << "the price stands in the sentence";
    const Rect note = ScreenRectOf("Guardian Picker", "Short Of Gold");
    EXPECT_TRUE(note.Intersection(ScreenRectOf("Guardian Picker", "Tray")).IsEmpty()) << Describe(note);
    player.Wait(12.5);
    EXPECT_FALSE(player.Sees("Guardian Picker/Short Of Gold")) << "the word goes after a while";
  }
}

TEST(OnScreenMatch, ABuildThatTheServerDropsWithoutAWordGivesItsDotBackAfterThreeSecondsAndSaysSo) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  // The server's purse is empty while the client still counts its gold, so the server ignores the build.
  Player& own = *PrototypeLogic::PlayerMatchData();
  const int gold = own.CurrentGoldAcquired();
  SetServerGold(shown.match, 0, 0);
  player.WaitUntil("the client hears of it", [&] { return own.CurrentGoldAcquired() == 0; });
  own.SetCurrentGold(gold);
  player.Frames(2);

  PickFirstGuardianPlace(player);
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
  ASSERT_TRUE(player.Sees("Guardian Picker/Placement Refused")) << "the build went without a word";
  EXPECT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"), "That guardian could not be built");
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  EXPECT_TRUE(std::ranges::any_of(ShownConstructionDots(), [&](Vec3 dot) {
    return glm::distance(Flat(dot), Flat(*place)) < 0.5f;
  })) << "the dot is offered again";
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
  EXPECT_FALSE(std::ranges::any_of(ShownConstructionDots(), [&](Vec3 dot) {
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
  EXPECT_TRUE(std::ranges::any_of(ShownConstructionDots(), [&](Vec3 dot) {
    return glm::distance(Flat(dot), Flat(place)) < 0.5f;
  })) << "the sold guardian's cells are offered again";
}

// Watching another lane, a tap on the cards says where they play; once the hero has fallen its own note says
// more, and the two never stand at once.
TEST(OnScreenMatch, TheFallenHerosNoteTakesThePlaceOfTheCardsWordOnWhereTheyPlay) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  constexpr std::string_view kElsewhere = "Card Hand/Hand/Elsewhere/Note";
  PlaceHeroAndFight(player);
  player.Click("Lane Map/Enemies/Slot 3");
  player.WaitFor("Card Hand/Hand/Elsewhere");
  player.Click("Card Hand/Hand/Elsewhere");
  player.WaitFor(kElsewhere);
  FindComponent<HeroSystemView>()->ToggleHeroDeadView(true);
  player.WaitFor("Hero Panel/Fallen Note");
  player.Frames(2);
  EXPECT_FALSE(player.Sees(kElsewhere));
  FindComponent<HeroSystemView>()->ToggleHeroDeadView(false);
  player.WaitUntilGone("Hero Panel/Fallen Note");
  EXPECT_FALSE(player.Sees(kElsewhere)) << "the word comes back only with another tap";
}

// Once the match is over there is no build phase for the hero to come back in.
TEST(OnScreenMatch, TheWordThatTheFallenHeroComesBackLeavesWithTheEndOfTheMatch) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  WaitForTheIntro(player);
  FindComponent<HeroSystemView>()->ToggleHeroDeadView(true);
  player.WaitFor("Hero Panel/Fallen Note");
  {
    const World::Scope server(shown.match.Server());
    FindComponent<ServerGameLogic>()->EndMatch(TEAM_ID::TeamB);
  }
  player.WaitFor("End Banner/Defeat", 30);
  EXPECT_FALSE(player.Sees("Hero Panel/Fallen Note"));
}

// In the player's language, and wrapped inside its panel.
TEST(OnScreenMatch, ALostServerSaysSoAndContinueLeavesTheMatch) {
  for (const auto& [language, message] :
       {std::pair{"English", "Connection to the match has been lost. Click continue to exit."},
        std::pair{"Spanish", "Se ha perdido la conexión con la partida. Pulsa Continuar para salir."}}) {
    SCOPED_TRACE(language);
    ShownMatch shown(0, 2, [language] { Localization::SetLanguage(language); });
    PlayerDriver& player = shown.player;
    WaitForTheIntro(player);
    {
      const World::Scope server(shown.match.Server());
      for (const Peer peer : Network::Peers()) Network::CloseConnection(peer);
    }
    player.WaitForText(message);
    const GameObject& shownMessage = *FindObject("Connection Lost/Panel/Message");
    const Rect box = shownMessage.GetComponent<RectTransform>()->ScreenRect();
    const Rect panel = FindObject("Connection Lost/Panel")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(box.Intersection(panel) == box) << "the message stays inside its panel";
    const Vec2 size = shownMessage.GetComponent<RectTransform>()->ActualSize();
    const TextBlock& block = shownMessage.GetComponent<Text>()->Block(size);
    EXPECT_FALSE(block.isCut);
    EXPECT_LE(block.size.x, size.x) << "the message wraps within its box";
    player.Click("Connection Lost/Panel/Continue");
    player.WaitUntil("the lobby loader", [] { return HasSceneRoot("Lobby Loader Stand-in"); });
  }
}

TEST(OnScreenMatch, AServerThatRefusesThePlayerSaysTheMatchCouldNotBeReachedAndLeaves) {
  // The server seats no such account.
  ShownMatch shown(0, 2, [] { Service::Account()->UpdateUser("Stranger", "Stranger"); });
  PlayerDriver& player = shown.player;
  player.WaitForText("The match could not be reached.", kIntroSeconds);
  player.WaitUntil("the lobby loader", [] { return HasSceneRoot("Lobby Loader Stand-in"); });
  EXPECT_FALSE(HasSceneRoot("Logic")) << "the match scene is gone";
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
  player.WaitUntil("the lobby loader", [] { return HasSceneRoot("Lobby Loader Stand-in"); });
  EXPECT_EQ(failures, 1);
}

TEST(OnScreenMatch, ASecondMatchInTheSameGamePlaysLikeTheFirstOnTheOtherTeam) {
  World game({.seed = 5, .startDate = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1)});
  PrepareGame(game);
  for (const int lane : {0, 1}) {
    SCOPED_TRACE(fmt::format("match {}", lane + 1));
    ScriptedMatch match(Seats(lane, 2), kSeed + lane, game);
    ShowSeat(match, lane, 2);
    const World::Scope scope(game);
    PlayerDriver player(game, {.step = [&] { StepShownMatch(match); }, .patience = kAnswerSeconds * 5});
    WaitForTheIntro(player);
    EXPECT_EQ(PrototypeLogic::PlayerMatchData()->LaneID(), lane);
    ASSERT_TRUE(TapDotsUntil(player, HasOwnHero));
    BuildFirstGuardian(player);

    player.Click("Settings Button");
    player.Click("Leave Match");
    player.WaitUntil("the lobby loader", [] { return HasSceneRoot("Lobby Loader Stand-in"); });
    EXPECT_FALSE(player.SeesText("Connection to the match has been lost"));
  }
}

// What the server holds for one lane: the judge of every move that the player makes on screen.
struct ServerLane {
  int gold = 0;
  int plasmaLevel = 0;
  float plasma = 0;
  std::vector<std::string> guardians;
  bool hasHero = false;
  Vec3 heroPosition{0};
  LaneId heroLane = kNoLane;
  std::array<bool, 2> skillsCooling{};
};

Handle<HeroicUnitController> ServerHero(LaneId lane) {
  for (const Handle<HeroicUnitController>& hero : FindComponents<HeroicUnitController>()) {
    const UnitInfo& unit = hero->Unit();
    if (unit.CreatorLaneID() == lane && unit.IsAlive()) return hero;
  }
  return {};
}

ServerLane ReadServer(ScriptedMatch& match, LaneId lane) {
  const World::Scope scope(match.Server());
  ServerLane read;
  const Player& player = *FindComponent<NetworkGameServer>()->GetPlayer(lane);
  read.gold = player.CurrentGoldAcquired();
  read.plasmaLevel = player.CurrentPlasmaLevel();
  read.plasma = player.CurrentPlasma();
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->faction == UnitFaction::Defender && unit->CreatorLaneID() == lane && unit->IsAlive() &&
        !unit->IsHero())
      read.guardians.push_back(unit->Data().assetID);
  }
  if (const Handle<HeroicUnitController> hero = ServerHero(lane)) {
    read.hasHero = true;
    read.heroPosition = hero->Unit().Position();
    read.heroLane = hero->Unit().currentLane;
    for (int slot = 0; slot < 2; ++slot) {
      const std::optional<LeveledSkill> skill = hero->ManualSkillFromButtonId(slot);
      if (!skill || !skill->skill) continue;
      const Handle<UnitSkillContainer> container =
          hero->Unit().Skills().GetSkillById(skill->skill->SkillID());
      read.skillsCooling[static_cast<std::size_t>(slot)] = container && container->IsInCooldown();
    }
  }
  return read;
}

void InCombat(PlayerDriver& player) {
  player.WaitUntil("a combat phase", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 120);
}

// The nearest attacker of the lane on screen that a tap can reach, as a pixel.
std::optional<Vec2> AttackerInView(PlayerDriver& player, LaneId lane) {
  const Handle<UnitInfo> hero = OwnHero();
  std::optional<Vec2> pixel;
  float nearest = 0;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->faction != UnitFaction::Attacker || unit->currentLane != lane || !unit->IsAlive()) continue;
    const float distance = hero ? glm::distance(unit->Position(), hero->Position()) : 0;
    if (pixel && distance >= nearest) continue;
    try {
      pixel = player.PointOf(unit->Position());
      nearest = distance;
    } catch (const DriverError&) {
      // Out of view.
    }
  }
  return pixel;
}

// Holds the skill's button a moment and lets go, so that it casts on the target that its rules choose.
void PressSkill(PlayerDriver& player, int slot) {
  const Vec2 button = player.PointOf(fmt::format("Hero Panel/Skill {}", slot + 1));
  player.Press(kMousePointer, button);
  player.Frames(10);
  player.Release(kMousePointer);
}

// A press and its release that reach the game together, as from a mouse whose click falls within one slow
// frame.
// One frame of the screen every `frames` of the match, as on a slow machine.
void StepTheScreenSlowly(ShownMatch& shown, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    shown.match.StepServer();
    shown.match.StepPlayers();
  }
  shown.Shown().Step(ScriptedMatch::kFrame * frames);
}

void TapInOneFrame(PlayerDriver& player, Vec2 point) {
  InputFeed::MoveMouse(point);
  InputFeed::SetMouseButton(MouseButton::Left, true);
  InputFeed::SetMouseButton(MouseButton::Left, false);
  player.Frames(3);
}

// A click whose press and release come in the same frame counts as a tap on the grid, the interface's
// buttons, the hero's buttons and the cards.
TEST(OnScreenMatch, APressAndReleaseInOneFrameIsATapOnTheGridButtonsSkillsAndCards) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const LaneId lane = 0;
  WaitForTheIntro(player);
  bool placed = false;
  for (const Vec3& dot : ShownConstructionDots()) {
    TapInOneFrame(player, player.PointOf(dot));
    player.Frames(30);
    if ((placed = HasOwnHero())) break;
  }
  ASSERT_TRUE(placed) << "a dot of the grid";
  player.WaitFor("Guardian Picker/Slot 1/Picture");
  TapInOneFrame(player, player.PointOf("Guardian Picker/Slot 1/Picture"));
  EXPECT_FALSE(ShownConstructionDots().empty()) << "a guardian's tile";
  SetServerGold(shown.match, lane, 2000);

  InCombat(player);
  int targetsTaken = 0;
  {
    const World::Scope scope(shown.match.Server());
    ServerHero(lane)->TargetAcquired.Add(shown.match.Server(), [&](UnitInfo&) { ++targetsTaken; });
  }
  player.WaitUntil(
      "the hero's attack button",
      [&] {
        if (MatchContext::Current().phase != MatchPhase::Combat) return false;
        TapInOneFrame(player, player.PointOf("Hero Panel/Attack"));
        player.Wait(0.5);
        return targetsTaken > 0;
      },
      120);
  player.WaitUntil(
      "a card",
      [&] {
        if (MatchContext::Current().phase != MatchPhase::Combat || !player.CanClick("Card Hand/Card 1"))
          return false;
        const std::optional<Vec2> target = AttackerInView(player, lane);
        if (!target) return false;
        const float plasma = ReadServer(shown.match, lane).plasma;
        TapInOneFrame(player, player.PointOf("Card Hand/Card 1"));
        TapInOneFrame(player, *target);
        player.Wait(1);
        return ReadServer(shown.match, lane).plasma < plasma;
      },
      120);
}

struct WholeMatch {
  int lane;
  int lanes;
  // The lane map's button of the lane to watch and go to: an ally's where there is one.
  std::string otherLaneButton;
};

// From the intro to the end banner, every control through the mouse, each checked against the server.
void PlayWholeMatch(ScriptedMatch& match, PlayerDriver& player, const WholeMatch& plan) {
  const auto lane = static_cast<LaneId>(plan.lane);
  WaitForTheIntro(player);
  ASSERT_EQ(PrototypeLogic::PlayerMatchData()->LaneID(), lane);
  EXPECT_EQ(LaneUtility::RegisteredLanes().size(), static_cast<std::size_t>(plan.lanes))
      << "a lane for each seat";
  ASSERT_TRUE(TapDotsUntil(player, HasOwnHero)) << "a tap on a dot places the hero";
  player.WaitUntil("the server's hero", [&] { return ReadServer(match, lane).hasHero; });
  player.WaitUntilGone("PlaceYourHeroText");

  // Gold enough for the whole build phase, and for the hero's first levels, which unlock both skills.
  {
    const World::Scope scope(match.Server());
    const auto& milestones = ContentManager::Leveling().goldAmountsToLevel;
    FindComponent<NetworkGameServer>()->GetPlayer(lane)->GrantGold(std::max(1500, milestones[3] + 1500));
  }
  player.WaitUntil("the gold reaches the client",
                   [&] { return PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() >= 1500; });

  // Build.
  const int goldBeforeBuild = ReadServer(match, lane).gold;
  PickFirstGuardianPlace(player);
  player.Click("Confirm Placement");
  player.WaitUntil("the server builds the guardian",
                   [&] { return ReadServer(match, lane).guardians.size() == 1; });
  const ServerLane built = ReadServer(match, lane);
  EXPECT_LT(built.gold, goldBeforeBuild) << "the guardian is paid for";
  player.WaitUntil("the client sees it", [] { return OwnGuardians() == 1; });

  // Upgrade.
  player.WaitUntil("the guardian offers its upgrade", [&] {
    return TapUnit(player, *OwnGuardian()) && player.CanClick("Guardian Picker/Upgrade");
  });
  player.Click("Guardian Picker/Upgrade");
  player.WaitUntil("the server upgrades the guardian", [&] {
    const ServerLane now = ReadServer(match, lane);
    return now.guardians.size() == 1 && now.guardians.front() != built.guardians.front();
  });
  const ServerLane upgraded = ReadServer(match, lane);
  EXPECT_LT(upgraded.gold, built.gold) << "the upgrade is paid for";
  player.WaitUntil("the client sees the upgrade", [&] {
    return OwnGuardian() && OwnGuardian()->Data().assetID == upgraded.guardians.front();
  });

  // Keep, which lets the offer go.
  player.WaitUntil("the guardian is offered again", [&] {
    return TapUnit(player, *OwnGuardian()) && player.CanClick("Guardian Picker/Keep");
  });
  player.Click("Guardian Picker/Keep");
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Guardian Picker/Sell"));
  player.Wait(1);
  EXPECT_EQ(ReadServer(match, lane).guardians, upgraded.guardians) << "the guardian is kept as it is";
  EXPECT_EQ(ReadServer(match, lane).gold, upgraded.gold);

  // Sell.
  player.WaitUntil("the guardian is offered for sale", [&] {
    return TapUnit(player, *OwnGuardian()) && player.CanClick("Guardian Picker/Sell");
  });
  player.Click("Guardian Picker/Sell");
  player.WaitUntil("the server takes the guardian back",
                   [&] { return ReadServer(match, lane).guardians.empty(); });
  EXPECT_GT(ReadServer(match, lane).gold, upgraded.gold) << "the sale pays";

  // Plasma.
  const int plasmaLevel = ReadServer(match, lane).plasmaLevel;
  player.Click("Plasma Bar/Upgrade Plasma");
  player.WaitUntil("the server raises the plasma level",
                   [&] { return ReadServer(match, lane).plasmaLevel == plasmaLevel + 1; });
  ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build) << "all of that fits in the first build phase";

  // Settings, which leave the match running.
  player.Click("Settings Button");
  player.WaitFor("Settings Window");
  const Rect music =
      player.WaitFor("Settings Window/Music/Slider").GetComponent<RectTransform>()->ScreenRect();
  const Vec2 leftEnd(music.min.x + 1, music.Center().y);
  player.Drag(player.PointOf("Settings Window/Music/Slider"), leftEnd);
  EXPECT_LT(Playlist::MasterVolume(), 0.1f) << "the music slider turns the music down";
  player.Drag(leftEnd, Vec2(music.max.x - 1, music.Center().y));
  EXPECT_GT(Playlist::MasterVolume(), 0.9f) << "and up again";
  player.Click("Settings Window/Resume");
  player.WaitUntilGone("Settings Window");

  // Steer.
  InCombat(player);
  player.Wait(5);
  const Vec3 before = ReadServer(match, lane).heroPosition;
  const Vec2 stick = player.PointOf("Movement Stick");
  player.Press(kMousePointer, stick);
  for (int step = 1; step <= 30; ++step) {
    player.Move(kMousePointer, stick + Vec2(step * 3, -step * 3));
    player.Frames();
  }
  player.Wait(1);
  player.Release(kMousePointer);
  EXPECT_GT(glm::distance(ReadServer(match, lane).heroPosition, before), 1) << "the server's hero walks";

  // Attack.
  int targetsTaken = 0;
  {
    const World::Scope scope(match.Server());
    ServerHero(lane)->TargetAcquired.Add(match.Server(), [&](UnitInfo&) { ++targetsTaken; });
  }
  player.WaitUntil(
      "the server's hero takes on a target",
      [&] {
        if (MatchContext::Current().phase != MatchPhase::Combat) return false;
        player.Click("Hero Panel/Attack");
        player.Wait(0.5);
        return targetsTaken > 0;
      },
      120);

  // Both skills, unlocked by the levels that the gold bought.
  for (const int slot : {0, 1}) {
    SCOPED_TRACE(fmt::format("skill {}", slot + 1));
    player.WaitUntil(
        "the server casts the skill",
        [&] {
          if (MatchContext::Current().phase != MatchPhase::Combat) return false;
          if (ReadServer(match, lane).skillsCooling[static_cast<std::size_t>(slot)]) return true;
          if (player.CanClick(fmt::format("Hero Panel/Skill {}", slot + 1))) PressSkill(player, slot);
          player.Wait(0.5);
          return ReadServer(match, lane).skillsCooling[static_cast<std::size_t>(slot)];
        },
        120);
  }

  // A card on the nearest attacker.
  player.WaitUntil(
      "the server spends plasma on the card",
      [&] {
        if (MatchContext::Current().phase != MatchPhase::Combat || !player.CanClick("Card Hand/Card 1"))
          return false;
        const std::optional<Vec2> target = AttackerInView(player, lane);
        if (!target) return false;
        const float plasma = ReadServer(match, lane).plasma;
        player.Click("Card Hand/Card 1");
        player.Frames(2);
        player.ClickAt(*target);
        player.Wait(1);
        return ReadServer(match, lane).plasma < plasma;
      },
      120);
  player.Frames(2);
  EXPECT_FALSE(std::ranges::any_of(FindComponents<ToggleAction>(), &ToggleAction::IsOn))
      << "the played card is put back";
  EXPECT_NE(FindComponent<CameraFSM>()->CurrentNodeId(), CameraState::CardPlacement)
      << "the camera leaves the card's aim";

  // Another lane, and there and back with the hero. The camera keeps to the own lane for the first seconds
  // of combat, and a hero may not go to an enemy lane whose wave has fallen, so each try waits for that.
  const auto watched = [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt(); };
  double combatSince = Time::Now();
  bool wasInCombat = true;
  const auto settledInCombat = [&] {
    const bool isInCombat = MatchContext::Current().phase == MatchPhase::Combat;
    if (isInCombat && !std::exchange(wasInCombat, isInCombat)) combatSince = Time::Now();
    wasInCombat = isInCombat;
    return isInCombat && Time::Now() > combatSince + 5;
  };
  const auto teleportWhileWatching = [&](std::string_view button, LaneId to) {
    if (!settledInCombat()) return false;
    if (watched() != to && player.CanClick(button)) {
      player.Click(button);
      player.Frames(2);
    }
    if (player.CanClick("Hero Panel/Teleport")) {
      player.Click("Hero Panel/Teleport");
      player.Wait(1);
    }
    return ReadServer(match, lane).heroLane == to;
  };
  player.WaitUntil(
      "the lane button shows another lane",
      [&] {
        if (settledInCombat() && player.CanClick("Lane Map/" + plan.otherLaneButton))
          player.Click("Lane Map/" + plan.otherLaneButton);
        return watched() != lane;
      },
      120);
  const LaneId other = watched();
  EXPECT_EQ(LaneUtility::IsSameTeam(other, lane), plan.lanes > 2) << "an ally's lane where there is one";
  player.WaitUntil(
      "the server's hero arrives in the watched lane",
      [&] { return teleportWhileWatching("Lane Map/" + plan.otherLaneButton, other); }, 180);
  player.WaitUntil(
      "the server's hero comes home", [&] { return teleportWhileWatching("Lane Map/Allies/Slot 0", lane); },
      180);
  EXPECT_EQ(watched(), lane);

  // The other team's bastion falls with all its resistance, and the banner says who won. A bastion falls once
  // a wave at most, so this waits for a wave in which the void has not reached it already.
  const LaneId enemy = LaneUtility::GetEnemyLaneId(lane);
  const auto enemyHasFallen = [&] {
    const World::Scope scope(match.Server());
    const Player* opponent = FindComponent<NetworkGameServer>()->GetPlayer(enemy);
    return opponent && opponent->hasZuvodivBeenLostThisWave;
  };
  player.WaitUntil("the enemy's bastion stands", [&] { return !enemyHasFallen(); }, 180);
  {
    const World::Scope scope(match.Server());
    FindComponent<TugOfWar>()->RegisterLaneLost(enemy, 400);
  }
  player.WaitFor("End Banner/Victory", 30);
  EXPECT_FALSE(player.Sees("End Banner/Defeat"));
  player.Click("End Banner/Continue");
  player.WaitUntil("the lobby loader", [] { return HasSceneRoot("Lobby Loader Stand-in"); }, 60);
  EXPECT_FALSE(HasSceneRoot("Logic")) << "the match scene is gone";
}

std::vector<ScriptedMatch::Seat> BotsBeside(int shownLane, int lanes) {
  std::vector<ScriptedMatch::Seat> seats(static_cast<std::size_t>(lanes));
  for (int lane = 0; lane < lanes; ++lane)
    seats[static_cast<std::size_t>(lane)] = {.loadout = lane / 2, .isOnScreen = lane == shownLane};
  return seats;
}

TEST(OnScreenMatch, WholeDuelsAndThreeAgainstThreesOnEitherTeamOneAfterAnotherWithEveryControl) {
  World game({.seed = 7, .startDate = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1)});
  PrepareGame(game);
  for (const WholeMatch& plan : {WholeMatch{0, 2, "Enemies/Slot 3"}, WholeMatch{1, 6, "Allies/Slot 1"},
                                 WholeMatch{1, 2, "Enemies/Slot 3"}, WholeMatch{0, 6, "Allies/Slot 2"}}) {
    SCOPED_TRACE(fmt::format("lane {} of {}", plan.lane, plan.lanes));
    ScriptedMatch match(BotsBeside(plan.lane, plan.lanes), kSeed + plan.lanes, game);
    ShowSeat(match, plan.lane, plan.lanes);
    const World::Scope scope(game);
    PlayerDriver player(game, {.step = [&] { StepShownMatch(match); }, .patience = kAnswerSeconds * 5});
    PlayWholeMatch(match, player, plan);
    if (HasFatalFailure()) return;
  }
}
}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// The hero falls with the guardians, and the view goes to the overrun bastion behind them: it never turns
// across the lane on the way, where beyond the causeway's edge there is only sky. The bastion holds the view
// only for a moment: then the lane's fight is in sight again, by itself or at a tap on the lane map.
TEST(OnScreenMatch, WhenTheHeroFallsWithItsLaneTheViewGoesToTheBastionAMomentAndBackToTheLane) {
  for (const auto& [lane, byTap] : {std::pair{0, false}, std::pair{1, true}}) {
    SCOPED_TRACE(fmt::format("lane {}", lane));
    ShownMatch shown(lane, 2);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    WaitForCombat(player);
    player.WaitUntil("the void reaches the grid", [] {
      return std::ranges::any_of(FindComponents<UnitInfo>(), [](const Handle<UnitInfo>& unit) {
        return unit->faction == UnitFaction::Attacker && unit->IsAlive();
      });
    });
    player.Wait(6);
    {
      const World::Scope server(shown.match.Server());
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        if (unit->faction == UnitFaction::Defender && unit->CreatorLaneID() == lane && unit->IsAlive())
          unit->SetUnitHealth(0);
      }
    }
    const CameraFSM& fsm = *FindComponent<CameraFSM>();
    player.WaitUntil(
        "the wave comes to the bastion and the view goes there",
        [&] { return fsm.CurrentNodeId() == CameraState::LaneLost; }, 40);
    float widest = 0;
    for (int frame = 0; frame < 90; ++frame, player.Frames()) {
      const GameObject& camera = Camera::Main()->Host();
      // The lanes run along the world's forward axis.
      widest = std::max(widest, std::abs(camera.Forward().x));
    }
    EXPECT_LT(widest, 0.5f) << "the view turned across the lane";
    ASSERT_EQ(fsm.CurrentNodeId(), CameraState::LaneLost);
    EXPECT_LT(Camera::Main()->Host().Forward().y, -0.3f) << "it looks down at the bastion";
    const double since = Time::Now();
    if (byTap) player.Click("Lane Map/Allies/Slot 0");  // the own lane, which the view is on
    player.WaitUntil(
        "the view comes back to the lane", [&] { return fsm.CurrentNodeId() == CameraState::LanePreview; },
        5);
    if (byTap) EXPECT_LT(Time::Now() - since, 0.5) << "at the tap, not by itself";
    EXPECT_EQ(PrototypeLogic::Instance()->LanePlayerIsLookingAt(), lane);
    int framesOnTheBastion = 0;
    for (int frame = 0; frame < 180 && MatchContext::Current().phase == MatchPhase::Combat;
         ++frame, player.Frames()) {
      framesOnTheBastion += fsm.CurrentNodeId() == CameraState::LaneLost;
    }
    EXPECT_EQ(framesOnTheBastion, 0) << "the bastion is not shown again in the wave";
  }
}

// Kills, on the server, the living units of a lane that pass the test.
void KillOnTheServer(ShownMatch& shown, const std::function<bool(const UnitInfo&)>& which) {
  const World::Scope server(shown.match.Server());
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->IsAlive() && which(*unit)) unit->SetUnitHealth(0);
  }
}

// As a blow fells them there.
void FellOnTheServer(ShownMatch& shown, const std::function<bool(const UnitInfo&)>& which) {
  const World::Scope server(shown.match.Server());
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->IsAlive() && which(*unit)) {
      unit->SetUnitHealth(0);
      unit->DestroyUnit();
    }
  }
}

// A blow that the client shows as the fall of its lane's last creature, which the server never dealt (as when
// the hero falls as it strikes): the lane is not said to have held its wave while that creature still walks,
// and is once the server fells it.
TEST(OnScreenMatch, ALaneHoldsItsWaveOnlyOnceTheServerHasFelledItsLastCreature) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  // The shown seat's settings name made-up players; the lane map goes by the seats of a match from the lobby.
  std::vector<PlayerLoadoutData>& seats = Service::MatchSettings()->PlayersInMatch;
  ASSERT_EQ(seats.size(), 2u);
  seats[0].AccountID = Service::Account()->ID();
  for (int lane = 0; lane < 2; ++lane) {
    seats[lane].laneID = static_cast<LaneId>(lane);
    seats[lane].team = LaneUtility::GetTeamForLane(static_cast<LaneId>(lane));
  }
  ASSERT_TRUE(PlaceHero(player));
  ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
  MatchStatistics statistics;
  const LaneSwitchingController lanesMap(
      *FindComponent<LaneSwitchingDataSyncer>(), *FindComponent<LaneSwitchingView>(),
      *FindComponent<HeroUnitTracker>(), *PrototypeLogic::Instance(), statistics);
  WaitForCombat(player);
  player.Wait(1);
  const auto isOwnLanesCreature = [](const UnitInfo& unit) {
    return unit.faction == UnitFaction::Attacker && !unit.IsHero() && unit.currentLane == 0;
  };
  // Nothing of the lane fights the one creature left: the hero is down.
  FellOnTheServer(shown, [](const UnitInfo& unit) { return unit.IsHero() && unit.CreatorLaneID() == 0; });
  std::optional<ViewId> last;
  {
    const World::Scope server(shown.match.Server());
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->IsAlive() && isOwnLanesCreature(*unit) && !last) last = unit->View().Id();
    }
  }
  ASSERT_TRUE(last) << "no creature walks the own lane";
  FellOnTheServer(
      shown, [&](const UnitInfo& unit) { return isOwnLanesCreature(unit) && unit.View().Id() != *last; });
  player.Wait(1);
  const Handle<LaneSwitchingView> lanes = FindComponent<LaneSwitchingView>();
  ASSERT_FALSE(lanes->GetLaneWonIndicatorStatus(0));
  Handle<UnitInfo> copy;
  Handle<UnitInfo> hero;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->View().Id() == *last) copy = unit;
    if (unit->IsHero() && unit->CreatorLaneID() == 0) hero = unit;
  }
  ASSERT_TRUE(copy && copy->IsAlive() && hero);
  copy->TakeDamage(*hero->Skills().GetSkillsList().at(0), 1e6f, ElementType::Undefined, false, false, 0,
                   true);
  ASSERT_LE(copy->Stats().CurrentHp(), 0) << "the blow is shown as its fall";
  for (int frame = 0; frame < 120; ++frame, player.Frames()) {
    ASSERT_FALSE(lanes->GetLaneWonIndicatorStatus(0)) << "frame " << frame << ": held while it walks";
  }
  {
    const World::Scope server(shown.match.Server());
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->View().Id() == *last) ASSERT_TRUE(unit->IsAlive()) << "the server felled it after all";
    }
  }
  FellOnTheServer(shown, [&](const UnitInfo& unit) { return unit.View().Id() == *last; });
  player.WaitUntil("the lane is said to have held", [&] { return lanes->GetLaneWonIndicatorStatus(0); }, 5);
}

// In combat, until that card of the hand, the first unless told, may be played.
void WaitForTheFirstCardsPlasma(PlayerDriver& player, int card = 1) {
  player.WaitUntil(
      "the plasma pays for the card",
      [&] {
        return PrototypeLogic::Instance()->CanAllowInput() &&
               ParseInt(player.TextOf("Plasma Bar/Charges/Count/Label")) >=
                   ParseInt(player.TextOf(fmt::format("Card Hand/Card {}/Body/Cost/Figure", card)));
      },
      60);
}

// With the hero and one guardian, into combat until the first card may be played and the void is on the lane.
void MeetTheVoidWithPlasmaForACard(PlayerDriver& player) {
  PlaceHeroAndOneGuardian(player);
  WaitForCombat(player);
  WaitForTheFirstCardsPlasma(player);
  player.WaitUntil("the void is on the lane",
                   [] { return LaneUtility::HowManyVoidLeftOnLane(0, false) > 0; });
}

// Kills the wave on the server, frame after frame, until the build phase comes; gives whether a card stayed
// raised until then.
bool EndTheWaveUnderTheCards(ShownMatch& shown) {
  bool isRaised = true;
  shown.player.WaitUntil(
      "the next build phase",
      [&] {
        if (MatchContext::Current().phase == MatchPhase::Build) return true;
        isRaised = std::ranges::any_of(FindComponents<ToggleAction>(), &ToggleAction::IsOn);
        KillOnTheServer(shown, [](const UnitInfo& unit) { return unit.faction == UnitFaction::Attacker; });
        return false;
      },
      120);
  return isRaised;
}

// A card was being played as the fight ended. One still raised is raised to the player until the next tap,
// however late it comes: that tap was its aim or puts it down, and picks nothing, on the grid or on the tray
// in the hand's place. A card tapped just as the tray took the hand's place leaves the lane's next tap of a
// moment later to its aim. A guardian picked from the tray on purpose after that takes the cell tapped for
// it.
TEST(OnScreenMatch, ATapMeantForTheAimOfACardThatWentWithTheFightDoesNothingOnTheGrid) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  MeetTheVoidWithPlasmaForACard(player);
  SetServerGold(shown.match, 0, 2000);
  const auto choicesShow = [&] {
    for (int frame = 0; frame < 5; ++frame, player.Frames()) {
      if (player.CanClick("Guardian Picker/Selection/Sell")) return true;
    }
    return false;
  };
  const auto tapTheGuardianSoon = [&] {
    player.WaitUntil("the guardian is home and may be chosen", [] {
      const Handle<UnitInfo> guardian = OwnGuardian();
      return guardian && guardian->timeTillUpgradable < Time::Real() && IsFigureShown(*guardian) &&
             glm::distance(Flat(guardian->Position()), Flat(guardian->buildPhasePosition)) < 0.1f;
    });
    ASSERT_TRUE(TapUnit(player, *OwnGuardian()));
  };

  // Raised as the fight ends, and aimed at the fight some seconds into the build phase.
  player.Click("Card Hand/Card 1");
  ASSERT_TRUE(EndTheWaveUnderTheCards(shown)) << "the card was put back before the fight ended";
  player.Wait(6);
  tapTheGuardianSoon();
  EXPECT_FALSE(choicesShow()) << "the late aim of a raised card opened a guardian's choices";
  EXPECT_TRUE(OneTapOffers(player, *OwnGuardian())) << "the tap after the card's aim did nothing";
  player.Click("Guardian Picker/Selection/Keep");

  // Raised as the fight ends, put down by a tap on its place once the tray stands there, and then a guardian
  // picked on purpose.
  WaitForCombat(player);
  WaitForTheFirstCardsPlasma(player);
  player.WaitUntil("the void is on the lane",
                   [] { return LaneUtility::HowManyVoidLeftOnLane(0, false) > 0; });
  const Vec2 raised = player.PointOf("Card Hand/Hand/Card 1");
  player.Click("Card Hand/Card 1");
  ASSERT_TRUE(EndTheWaveUnderTheCards(shown));
  player.WaitFor("Guardian Picker/Slot 1/Picture");
  player.Wait(1.5);
  player.ClickAt(raised);
  player.Frames(3);
  EXPECT_TRUE(ShownConstructionDots().empty()) << "the tap that put the raised card down picked a guardian";
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  ASSERT_FALSE(ShownConstructionDots().empty()) << "the tap after the card was put down picked nothing";
  player.ClickAt(player.PointOf(ShownConstructionDots(DotOrder::FromTheMiddle).front()));
  player.Frames(5);
  EXPECT_TRUE(HologramStands()) << "the cell tapped for a guardian picked on purpose took nothing";
  player.Click("Cancel Placement");

  // Tapped as the tray takes the hand's place, and then the fight aimed at.
  WaitForCombat(player);
  player.WaitUntil("the void is on the lane",
                   [] { return LaneUtility::HowManyVoidLeftOnLane(0, false) > 0; });
  const Vec2 card = player.PointOf("Card Hand/Hand/Card 2");
  EXPECT_FALSE(EndTheWaveUnderTheCards(shown));
  player.WaitFor("Guardian Picker/Slot 2/Picture");
  player.Wait(0.2);
  player.ClickAt(card);
  player.Frames(3);
  ASSERT_TRUE(ShownConstructionDots().empty()) << "a guardian was picked by a tap meant for a card";
  tapTheGuardianSoon();
  EXPECT_FALSE(choicesShow()) << "the aim of a card tapped as it went opened a guardian's choices";
  EXPECT_TRUE(OneTapOffers(player, *OwnGuardian())) << "the tap after the card's aim did nothing";
}

// The player's record of the hero's lane comes from the server on its own schedule, and may name the lane of
// a jump before the hero has made it: the hand goes by the lane where the hero stands, so a card picked and
// aimed meanwhile is played.
TEST(OnScreenMatch, ACardIsPlayedWhereTheHeroStandsWhileThePlayersRecordNamesAnotherLane) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  MeetTheVoidWithPlasmaForACard(player);
  const std::optional<Vec2> creature = AttackerInView(player, 0);
  ASSERT_TRUE(creature) << "no creature of the wave in the view";
  const auto recordNamesTheEnemysLane = [&] {
    const World::Scope server(shown.match.Server());
    FindComponent<NetworkGameServer>()->GetPlayer(0)->CurrentHeroLane = LaneUtility::GetEnemyLaneId(0);
  };
  float plasma = 0;
  {
    const World::Scope server(shown.match.Server());
    plasma = FindComponent<NetworkGameServer>()->GetPlayer(0)->CurrentPlasma();
  }
  const Vec2 card = player.PointOf("Card Hand/Card 1");
  recordNamesTheEnemysLane();
  player.WaitUntil("the record comes", [] {
    return PrototypeLogic::PlayerMatchData()->CurrentHeroLane == LaneUtility::GetEnemyLaneId(0);
  });
  TapInOneFrame(player, card);
  TapInOneFrame(player, *creature);
  player.Wait(1);
  const World::Scope server(shown.match.Server());
  EXPECT_LT(FindComponent<NetworkGameServer>()->GetPlayer(0)->CurrentPlasma(), plasma)
      << "no card was played";
}

// With the hero down, a card picked is aimed on the lane view, which follows the wave down the lane: the view
// stays there rather than going to where the hero fell, the card stays picked, and a tap on a creature plays
// it there.
TEST(OnScreenMatch, AFallenHerosCardIsAimedOnTheLaneViewOfItsWave) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  MeetTheVoidWithPlasmaForACard(player);
  player.Wait(4);
  KillOnTheServer(shown, [](const UnitInfo& unit) { return unit.IsHero() && unit.CreatorLaneID() == 0; });
  player.WaitFor("Hero Panel/Fallen Note");
  const CameraFSM& fsm = *FindComponent<CameraFSM>();
  // With the hero, the lane falls: its view follows the wave on its way to the bastion.
  player.WaitUntil("the lane view", [&] { return fsm.CurrentNodeId() == CameraState::LanePreview; }, 5);
  player.Wait(1);
  ASSERT_GT(LaneUtility::HowManyVoidLeftOnLane(0, false), 0);
  player.Click("Card Hand/Card 1");
  // The view settles where it was going as the card was raised, and then stands still under the hand while
  // the wave walks on: what the player aims at stays where the player saw it.
  Vec3 settled;
  for (int frame = 0; frame < 60; ++frame, player.Frames()) {
    ASSERT_EQ(fsm.CurrentNodeId(), CameraState::LanePreview) << "frame " << frame;
    ASSERT_TRUE(std::ranges::any_of(FindComponents<ToggleAction>(), &ToggleAction::IsOn))
        << "frame " << frame << ": the card is put back";
    if (frame == 30) settled = Camera::Main()->Host().Position();
  }
  EXPECT_LT(glm::distance(settled, Camera::Main()->Host().Position()), 0.3f)
      << "the view slides under the aim";
  const std::optional<Vec2> creature = AttackerInView(player, 0);
  ASSERT_TRUE(creature) << "no creature of the wave in the view";
  const Handle<UnitInfo> hero = OwnHero();
  float plasma = 0;
  {
    const World::Scope server(shown.match.Server());
    plasma = FindComponent<NetworkGameServer>()->GetPlayer(0)->CurrentPlasma();
  }
  player.ClickAt(*creature);
  player.Wait(1);
  const World::Scope server(shown.match.Server());
  EXPECT_LT(FindComponent<NetworkGameServer>()->GetPlayer(0)->CurrentPlasma(), plasma)
      << "the card is played";
}

Handle<UnitInfo> PlayersHero();

// With the hero and a guardian placed on lane 0 of two, the lane map's tap on the rival's lane in combat.
void WatchTheRivalsLaneInCombat(PlayerDriver& player) {
  PlaceHeroAndOneGuardian(player);
  WaitForCombat(player);
  player.WaitUntil("the lane map takes a tap",
                   [] { return FindComponent<CameraFSM>()->TakesLaneSwitches(); });
  player.Click("Lane Map/Enemies/Slot 3");
  player.WaitUntil("the rival's lane is watched",
                   [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt() == 1; });
}

void JumpToTheWatchedRivalsLane(PlayerDriver& player) {
  player.WaitUntil("the jump is offered", [&] { return player.CanClick("Hero Panel/Teleport"); });
  player.Click("Hero Panel/Teleport");
  player.WaitUntil("the hero lands on the rival's lane",
                   [] { return PlayersHero() && PlayersHero()->currentLane == 1; });
}

// The server takes no jump to a rival's lane whose wave is over, which is locked against the hero. The jump
// offered for the rival's lane on screen goes as the player sees that lane's last creature fall, so that it
// never takes a tap and does nothing.
TEST(OnScreenMatch, TheJumpOfferedForARivalsLaneGoesAsItsWaveEnds) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  WatchTheRivalsLaneInCombat(player);
  player.WaitUntil("the jump is offered", [&] { return player.CanClick("Hero Panel/Teleport"); });
  // The rival's wave is seen gone from its lane, though on the server it fights on, and so does the match.
  for (const Handle<UnitInfo>& unit : LaneUtility::Get(1)->GetUnitsOfFaction(UnitFaction::Attacker, true)) {
    if (!unit->IsHero()) unit->SetEnabled(false);
  }
  ASSERT_EQ(LaneUtility::HowManyVoidLeftOnLane(1, false), 0);
  int framesOffered = 0;
  for (int frame = 0; frame < 10; ++frame) {
    player.Frames();
    framesOffered += player.CanClick("Hero Panel/Teleport");
  }
  ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Combat);
  EXPECT_EQ(framesOffered, 0) << "frames with the jump offered for the locked lane";
}

// A hero that jumped to the rival's lane and fell there as the wave ended comes home with the build phase,
// whose view is the own grid: no jump shows over it, nor the jump's wait, as the wait that the jump began
// runs out in the build phase, while this client still shows the hero in the lane it fell in.
TEST(OnScreenMatch, NoJumpShowsOverTheOwnGridInTheBuildPhaseAfterTheHeroFellInTheRivalsLane) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  WatchTheRivalsLaneInCombat(player);
  JumpToTheWatchedRivalsLane(player);
  UnitTeleporter& teleporter = PlayersHero()->Teleporter();
  // The wave ends about a second after its last creature falls, and the wait runs out a moment after that.
  player.WaitUntil("the jump's wait nears its end", [&] { return teleporter.SecondsToWait() < 1.3f; });
  bool isWaitOverInTheBuildPhaseAway = false;
  Object listener;
  teleporter.CooldownFinished.Add(listener, [&] {
    isWaitOverInTheBuildPhaseAway = MatchContext::Current().phase == MatchPhase::Build &&
                                    PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane();
  });
  KillOnTheServer(shown, [](const UnitInfo& unit) {
    return unit.faction == UnitFaction::Attacker || (unit.IsHero() && unit.CreatorLaneID() == 0);
  });
  WaitForTheNextBuildPhase(player);
  int framesWithTheJump = 0;
  const double until = Time::Now() + 12;
  for (; Time::Now() < until && MatchContext::Current().phase == MatchPhase::Build; player.Frames()) {
    ASSERT_EQ(PrototypeLogic::Instance()->LanePlayerIsLookingAt(), 0);
    framesWithTheJump += player.Sees("Hero Panel/Teleport") || player.Sees("Hero Panel/Teleport Cooldown");
  }
  ASSERT_TRUE(isWaitOverInTheBuildPhaseAway) << "the wait ran out in the build phase, the hero still away";
  EXPECT_EQ(framesWithTheJump, 0) << "frames with the jump or its wait over the own grid";
  ASSERT_TRUE(PlayersHero());
  EXPECT_EQ(PlayersHero()->currentLane, 0) << "the hero is home";
}

// Each blow on the hero starts the wait before its next jump. Over the own lane, where no jump is offered,
// no dial of that wait shows, which would read as a jump that a tap does not take; over the rival's lane the
// dial stands in the jump's place while the wait lasts.
TEST(OnScreenMatch, TheJumpsWaitShowsOnlyOverALaneTheJumpIsOfferedFor) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroAndOneGuardian(player);
  WaitForCombat(player);
  int blows = 0;
  Object listener;
  OwnHero()->AttackedByOtherUnit.Add(listener, [&](UnitInfo&, UnitInfo&) { ++blows; });
  player.WaitUntil("the hero is struck", [&] { return blows > 0; }, 60);
  int framesWithADial = 0;
  for (int frame = 0; frame < 90 && OwnHero(); ++frame, player.Frames()) {
    ASSERT_EQ(PrototypeLogic::Instance()->LanePlayerIsLookingAt(), 0);
    framesWithADial += player.Sees("Hero Panel/Teleport Cooldown") || player.Sees("Hero Panel/Teleport");
  }
  EXPECT_EQ(framesWithADial, 0) << "frames with the jump or its wait over the own lane";
  player.WaitUntil("the lane map takes a tap",
                   [] { return FindComponent<CameraFSM>()->TakesLaneSwitches(); });
  blows = 0;
  player.WaitUntil("the hero is struck again", [&] { return blows > 0 || !OwnHero(); }, 30);
  ASSERT_TRUE(OwnHero()) << "the hero fell";
  player.Click("Lane Map/Enemies/Slot 3");
  player.WaitUntil("the rival's lane is watched",
                   [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt() == 1; });
  if (LaneUtility::IsLaneLocked(1, 0) || OwnHero()->Teleporter().CanTeleport()) return;
  player.Frames();
  EXPECT_TRUE(player.Sees("Hero Panel/Teleport Cooldown")) << "the wait over a lane the jump is offered for";
  EXPECT_FALSE(player.CanClick("Hero Panel/Teleport"));
}

// The hero's jump to the lane on screen cuts to the hero there: the view never flies across the sky and the
// rocks between, nor turns across the lane, and the hero is in sight from the first picture. The player's
// record of the lane the hero stands in comes from the server on its own, before the hero's jump or after
// it; while it says another lane than the hero's, the view stays where the hero is.
TEST(OnScreenMatch, TheHerosJumpToAnotherLaneCutsToTheHeroThere) {
  // When the record names the hero's new lane.
  enum class Record { WithTheHero, BeforeTheHero, AfterTheHero };
  // The view is turned across the lane.
  const auto isAcross = [] { return std::abs(Camera::Main()->Host().Forward().x) > 0.3f; };
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), glm::ivec2(2520, 1080)}) {
    for (const Record comes : {Record::WithTheHero, Record::BeforeTheHero, Record::AfterTheHero}) {
      constexpr std::array<const char*, 3> kWhen = {"with the hero", "before the hero", "after the hero"};
      SCOPED_TRACE(fmt::format("{}x{}, the record {}", screen.x, screen.y, kWhen[static_cast<int>(comes)]));
      ShownMatch shown(0, 2, {}, screen);
      PlayerDriver& player = shown.player;
      WatchTheRivalsLaneInCombat(player);
      Player& record = *PrototypeLogic::PlayerMatchData();
      int framesAcross = 0;
      if (comes == Record::BeforeTheHero) {
        // The record names the rival's lane while the hero still stands at home: the view stays on that lane.
        const CameraFSM& fsm = *FindComponent<CameraFSM>();
        int framesOffTheLane = 0;
        for (int frame = 0; frame < 150; ++frame, player.Frames()) {
          record.CurrentHeroLane = 1;
          framesAcross += isAcross();
          framesOffTheLane += fsm.CurrentNodeId() != CameraState::LanePreview;
        }
        EXPECT_EQ(framesOffTheLane, 0) << "frames off the rival's lane";
        EXPECT_EQ(framesAcross, 0) << "frames with the view turned across the lane";
        continue;
      }
      JumpToTheWatchedRivalsLane(player);
      const Rect whole{{0, 0}, Vec2(screen)};
      int framesWithoutTheHero = 0;
      for (int frame = 0; frame < 150; ++frame, player.Frames()) {
        const Handle<UnitInfo> hero = PlayersHero();
        if (!hero || hero->currentLane != 1) break;
        if (comes == Record::AfterTheHero) record.CurrentHeroLane = 0;
        // The lanes run along the world's forward axis.
        framesAcross += isAcross();
        const Rect body = UnitOnScreen(*hero);
        framesWithoutTheHero += !(whole.Intersection(body) == body);
      }
      EXPECT_EQ(framesAcross, 0) << "frames with the view turned across the lane";
      EXPECT_LE(framesWithoutTheHero, 1) << "frames with the hero out of sight";
    }
  }
}

// After the hero's jump into the rival's lane, where the hero stands near the rift and looks down the lane,
// the view that pulls back to frame the fight there stays on the lane's side of the rift gate, clear of its
// ring, so the gate never stands between the view and the hero, on every shape of screen.
TEST(OnScreenMatch, TheViewOnTheHeroInTheRivalsLaneStaysThisSideOfTheRiftGate) {
  // The gate's dark disc and its ring are less than this thick along the lane.
  constexpr float kGateDepth = 1;
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(2560, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    WatchTheRivalsLaneInCombat(player);
    JumpToTheWatchedRivalsLane(player);
    const Handle<GameObject> gate = LaneUtility::Get(1)->LaneObj->FindDescendant("Rift Gate");
    ASSERT_TRUE(gate);
    const Rect whole{{0, 0}, Vec2(screen)};
    int framesPastTheGate = 0;
    int framesWithoutTheHero = 0;
    float nearest = std::numeric_limits<float>::infinity();
    const double until = Time::Now() + 5;
    while (Time::Now() < until) {
      const Handle<UnitInfo> hero = PlayersHero();
      if (!hero || hero->currentLane != 1) break;
      // Along the lane from the gate, towards the hero's side.
      const float side = gate->InverseTransformPoint(hero->Position()).z < 0 ? -1 : 1;
      const float clear = side * gate->InverseTransformPoint(Camera::Main()->Position()).z;
      nearest = std::min(nearest, clear);
      framesPastTheGate += clear < kGateDepth;
      const Rect body = UnitOnScreen(*hero);
      framesWithoutTheHero += !(whole.Intersection(body) == body);
      player.Frames();
    }
    EXPECT_EQ(framesPastTheGate, 0) << "frames with the view in or past the rift gate; nearest " << nearest;
    EXPECT_LE(framesWithoutTheHero, 1) << "frames with the hero out of sight";
  }
}

// A hero that falls in the rival's lane leaves the view on that lane, looking along it at its wave: never
// turned across the lane, off the causeway and into the sky, on the way there or after.
TEST(OnScreenMatch, TheViewOfAHeroFallenInTheRivalsLaneLooksAlongThatLane) {
  for (const glm::ivec2& screen : {glm::ivec2(1280, 720), glm::ivec2(2560, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    WatchTheRivalsLaneInCombat(player);
    JumpToTheWatchedRivalsLane(player);
    player.Wait(2);
    KillOnTheServer(shown, [](const UnitInfo& unit) { return unit.IsHero() && unit.CreatorLaneID() == 0; });
    const CameraFSM& fsm = *FindComponent<CameraFSM>();
    int framesAcross = 0;
    int framesOffTheLane = 0;
    for (int frame = 0; frame < 120 && MatchContext::Current().phase == MatchPhase::Combat;
         ++frame, player.Frames()) {
      // The lanes run along the world's forward axis.
      const Vec3 forward = Camera::Main()->Host().Forward();
      framesAcross += std::abs(forward.x) > 0.3f;
      framesOffTheLane += PrototypeLogic::Instance()->LanePlayerIsLookingAt() != 1;
    }
    EXPECT_EQ(framesAcross, 0) << "frames with the view turned across the lane";
    EXPECT_EQ(framesOffTheLane, 0) << "frames with the view off the rival's lane";
    EXPECT_TRUE(player.Sees("Hero Panel/Fallen Note")) << "the hero fell";
    EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LanePreview) << "the lane's view shows its wave";
  }
}

// A card that the player is aiming at the lane when the lane falls and the view cuts to the overrun bastion
// is put back: a tap on that view aims nothing.
TEST(OnScreenMatch, ACardBeingAimedIsPutBackWhenTheViewCutsToTheOverrunBastion) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  MeetTheVoidWithPlasmaForACard(player);
  player.Click("Card Hand/Card 1");
  player.Frames(2);
  ASSERT_TRUE(std::ranges::any_of(FindComponents<ToggleAction>(), &ToggleAction::IsOn))
      << "the card is picked";
  const CameraFSM& fsm = *FindComponent<CameraFSM>();
  ASSERT_EQ(fsm.CurrentNodeId(), CameraState::CardPlacement);
  KillOnTheServer(shown, [](const UnitInfo& unit) {
    return unit.faction == UnitFaction::Defender && unit.CreatorLaneID() == 0;
  });
  player.WaitUntil(
      "the wave comes to the bastion and the view goes there",
      [&] { return fsm.CurrentNodeId() == CameraState::LaneLost; }, 40);
  for (const Handle<ToggleAction>& card : FindComponents<ToggleAction>()) EXPECT_FALSE(card->IsOn());
  EXPECT_NE(FindComponent<MatchGestureTracker>()->CurrentState(), InputState::CardPlacement);
}

// Once the own lane's wave is over while other lanes still fight, the view stays on the own lane until the
// player taps another on the lane map, whether the hero is down or standing, in a duel and beside an ally. A
// lane tapped shows that lane, and the build phase that follows opens on the own grid from its first moment.
TEST(OnScreenMatch, TheViewStaysOnTheOwnClearLaneWhileOthersFightUntilTheLaneMapSendsItAway) {
  struct Case {
    int lane;
    int lanes;
    bool isHeroDown;
    const char* elsewhere;
    LaneId elsewhereLane;
  };
  for (const Case& which :
       {Case{0, 2, true, "Lane Map/Enemies/Slot 3", 1}, Case{1, 2, true, "Lane Map/Enemies/Slot 3", 0},
        Case{0, 4, true, "Lane Map/Allies/Slot 1", 2}, Case{0, 4, false, "Lane Map/Allies/Slot 1", 2}}) {
    const auto lane = static_cast<LaneId>(which.lane);
    SCOPED_TRACE(fmt::format("lane {} of {}, hero {}", which.lane, which.lanes,
                             which.isHeroDown ? "down" : "standing"));
    ShownMatch shown(which.lane, which.lanes);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    WaitForCombat(player);
    const auto isAnotherFought = [&] {
      for (const LaneId other : LaneUtility::RegisteredLanes()) {
        if (other != lane && LaneUtility::HowManyVoidLeftOnLane(other, false) > 0) return true;
      }
      return false;
    };
    player.WaitUntil("the waves are on their lanes", [&] {
      return LaneUtility::HowManyVoidLeftOnLane(lane, false) > 0 &&
             LaneUtility::HowManyVoidLeftOnLane(which.elsewhereLane, false) > 0;
    });
    player.Wait(5);
    KillOnTheServer(shown, [&](const UnitInfo& unit) {
      return (which.isHeroDown && unit.IsHero() && unit.CreatorLaneID() == lane) ||
             (unit.faction == UnitFaction::Attacker && unit.GetLaneID() == lane);
    });
    player.WaitUntil("the own lane is seen clear",
                     [&] { return LaneUtility::HowManyVoidLeftOnLane(lane, false) == 0; });
    if (which.isHeroDown) player.WaitFor("Hero Panel/Fallen Note");
    int framesElsewhere = 0;
    int framesWatched = 0;
    for (; framesWatched < 360 && MatchContext::Current().phase == MatchPhase::Combat && isAnotherFought();
         ++framesWatched, player.Frames())
      framesElsewhere += PrototypeLogic::Instance()->LanePlayerIsLookingAt() != lane;
    ASSERT_GT(framesWatched, 100) << "the other lanes fought on";
    EXPECT_EQ(framesElsewhere, 0) << "frames with the view gone from the own lane by itself";
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Combat);
    player.WaitUntil("the lane map takes a tap",
                     [] { return FindComponent<CameraFSM>()->TakesLaneSwitches(); });
    player.Click(which.elsewhere);
    player.WaitUntil("the tapped lane is watched", [&] {
      return PrototypeLogic::Instance()->LanePlayerIsLookingAt() == which.elsewhereLane;
    });
    EXPECT_TRUE(player.Sees(std::string(which.elsewhere) + "/Watched"));
    WaitForTheNextBuildPhase(player);
    const double start = Time::Now();
    while (!IsGridInView(player) || IsAShutterClosed()) {
      ASSERT_LT(Time::Now() - start, 0.6) << "the build phase opens on what the wave left";
      player.Frames();
    }
    EXPECT_EQ(PrototypeLogic::Instance()->LanePlayerIsLookingAt(), lane) << "the build phase is at home";
  }
}

// The hero falls first, and the wave fells its last guardian a while later, so the lane is lost while the
// view is on it. The lane's view follows the creatures that broke through, in sight and above the cards, on
// their way to the bastion behind it, and the view goes to the bastion, without a turn across the sky, as
// they come to strike it: every blow that costs the lane resistance is struck in sight.
TEST(OnScreenMatch, ALaneLostAfterItsHeroFellFollowsTheCreaturesToItsBastionAndShowsItAsTheyStrikeIt) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroAndOneGuardian(player);
  WaitForCombat(player);
  player.WaitUntil("the void is on the lane",
                   [] { return LaneUtility::HowManyVoidLeftOnLane(0, false) > 0; });
  player.Wait(4);
  KillOnTheServer(shown, [](const UnitInfo& unit) { return unit.IsHero() && unit.CreatorLaneID() == 0; });
  player.WaitFor("Hero Panel/Fallen Note");
  const CameraFSM& fsm = *FindComponent<CameraFSM>();
  struct Blow {
    LaneId watched;
    CameraState state;
  };
  std::vector<Blow> blows;
  Object listener;
  PrototypeLogic::Instance()->TugOfWarValueChanged.Add(listener, [&](int, int, LaneId struck, bool) {
    if (struck == 0)
      blows.push_back({PrototypeLogic::Instance()->LanePlayerIsLookingAt(), fsm.CurrentNodeId()});
  });
  const Rect whole{{0, 0}, Vec2(Screen::Width(), Screen::Height())};
  const Rect cards = ScreenRectOf("Card Hand", "Hand");
  int framesFollowingTheWave = 0;
  int framesWithACreatureOutOfSight = 0;
  int framesOnTheBastion = 0;
  for (; MatchContext::Current().phase == MatchPhase::Combat &&
         LaneUtility::HowManyVoidLeftOnLane(0, false) > 0;
       player.Frames()) {
    const GameObject& camera = Camera::Main()->Host();
    if (fsm.CurrentNodeId() == CameraState::LaneLost) {
      ++framesOnTheBastion;
      ASSERT_LT(std::abs(camera.Forward().x), 0.5f) << "the view turned across the lane";
      ASSERT_LT(camera.Forward().y, -0.3f) << "it looks down at the bastion";
      continue;
    }
    if (fsm.CurrentNodeId() != CameraState::LanePreview || !blows.empty()) continue;
    ++framesFollowingTheWave;
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->faction != UnitFaction::Attacker || !unit->IsAlive() || unit->currentLane != 0) continue;
      const Vec3 seen = Camera::Main()->WorldToScreenPoint(unit->hipShadow->Position());
      if (seen.z <= 0 || !whole.Contains(Vec2(seen)) || cards.Contains(Vec2(seen))) {
        ++framesWithACreatureOutOfSight;
        break;
      }
    }
  }
  EXPECT_GT(framesFollowingTheWave, 120) << "the wave walked on to the bastion";
  EXPECT_LT(framesWithACreatureOutOfSight, framesFollowingTheWave / 10)
      << "frames with a creature out of sight or behind the cards";
  EXPECT_GT(framesOnTheBastion, 30) << "the bastion shown";
  ASSERT_FALSE(blows.empty()) << "the wave struck the bastion";
  EXPECT_EQ(blows.front().state, CameraState::LaneLost)
      << "the first blow is struck with the bastion in view";
  for (const Blow& blow : blows) {
    EXPECT_EQ(blow.watched, 0) << "a blow struck while another lane was on screen";
    EXPECT_TRUE(blow.state == CameraState::LaneLost || blow.state == CameraState::LanePreview)
        << "a blow struck with the view on " << static_cast<int>(blow.state);
  }
}

// The own lane and the rival's break in the same wave, with the own hero down: every blow on the own bastion
// is struck with the own lane on screen, however the rival's lane goes meanwhile, and the view stays on the
// own lane once it has no foe left to strike it, while the rival's lane breaks, at once or after. Foes that
// came with no wave, a rival's creature cast by a card or its hero, strike the bastion as the wave does.
TEST(OnScreenMatch, AFallenHerosViewStaysOnItsOwnBastionWhileItIsStruckAsTheRivalsLaneBreaks) {
  for (const auto& [comeWithTheWave, rivalBreaksLater] :
       {std::pair{true, false}, std::pair{false, false}, std::pair{true, true}}) {
    SCOPED_TRACE(fmt::format("{}, the rival's lane breaking {}",
                             comeWithTheWave ? "the wave's creatures" : "creatures of no wave",
                             rivalBreaksLater ? "later" : "at once"));
    ShownMatch shown(0, 2);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    WaitForCombat(player);
    player.WaitUntil("both waves are on their lanes", [] {
      return LaneUtility::HowManyVoidLeftOnLane(0, false) > 0 &&
             LaneUtility::HowManyVoidLeftOnLane(1, false) > 0;
    });
    player.Wait(4);
    const auto breakTheLaneOf = [&](LaneId lane) {
      KillOnTheServer(shown, [&](const UnitInfo& unit) {
        return unit.faction == UnitFaction::Defender && !unit.IsZuvodiv() && unit.CreatorLaneID() == lane;
      });
    };
    breakTheLaneOf(0);
    if (!rivalBreaksLater) breakTheLaneOf(1);
    player.WaitFor("Hero Panel/Fallen Note");
    if (rivalBreaksLater) {
      // The rival's creatures come to its bastion once the own lane's have been spent on theirs.
      player.Wait(6);
      breakTheLaneOf(1);
    }
    if (!comeWithTheWave) {
      for (const Handle<UnitInfo>& unit : LaneUtility::Get(0)->GetUnitsOfFaction(UnitFaction::Attacker, true))
        unit->isWaveAttacker = false;
    }
    std::vector<LaneId> watchedAtABlow;
    Object listener;
    PrototypeLogic::Instance()->TugOfWarValueChanged.Add(listener, [&](int, int, LaneId struck, bool) {
      if (struck == 0) watchedAtABlow.push_back(PrototypeLogic::Instance()->LanePlayerIsLookingAt());
    });
    int framesElsewhere = 0;
    const double giveUp = Time::Now() + 90;
    for (; MatchContext::Current().phase == MatchPhase::Combat; player.Frames()) {
      ASSERT_LT(Time::Now(), giveUp) << "the wave ends";
      framesElsewhere += PrototypeLogic::Instance()->LanePlayerIsLookingAt() != 0;
    }
    ASSERT_FALSE(watchedAtABlow.empty()) << "the own bastion was struck";
    for (const LaneId watched : watchedAtABlow)
      EXPECT_EQ(watched, 0) << "a blow struck with another lane on screen";
    EXPECT_EQ(framesElsewhere, 0) << "frames with the view gone to another lane by itself";
  }
}

// The screen's band across its top that the top bar and the round's emblem stand in.
Rect TopBarBand(glm::ivec2 screen) {
  Rect band = ScreenRectOf("Tug Of War", "Bar");
  for (const char* piece : {"Bar/Countdown", "Bar/Tiers"})
    band = Around(band, ScreenRectOf("Tug Of War", piece));
  return {{0, band.min.y}, {static_cast<float>(screen.x), band.max.y}};
}

// The void creatures that a lane's defenders are fighting: those within a guardian's reach of one of them.
std::vector<Rect> FoesInTheFightOf(LaneId lane) {
  std::vector<Handle<UnitInfo>> defenders;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->faction == UnitFaction::Defender && unit->currentLane == lane && unit->IsAlive() &&
        unit->hipShadow)
      defenders.push_back(unit);
  }
  std::vector<Rect> foes;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->faction != UnitFaction::Attacker || !unit->IsAlive() || !unit->hipShadow) continue;
    if (unit->currentLane != lane) continue;
    if (std::ranges::any_of(defenders, [&](const Handle<UnitInfo>& defender) {
          return glm::distance(unit->hipShadow->Position(), defender->hipShadow->Position()) < 16;
        }))
      foes.push_back(UnitOnScreen(*unit));
  }
  return foes;
}

// The defenders of a lane whose fight they are in: those within a guardian's reach of a void creature there.
std::vector<Handle<UnitInfo>> DefendersInTheFightOf(LaneId lane) {
  std::vector<Handle<UnitInfo>> attackers;
  std::vector<Handle<UnitInfo>> defenders;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (!unit->IsAlive() || !unit->hipShadow || unit->currentLane != lane || unit->IsZuvodiv()) continue;
    (unit->faction == UnitFaction::Attacker ? attackers : defenders).push_back(unit);
  }
  std::erase_if(defenders, [&](const Handle<UnitInfo>& defender) {
    return std::ranges::none_of(attackers, [&](const Handle<UnitInfo>& unit) {
      return glm::distance(unit->hipShadow->Position(), defender->hipShadow->Position()) < 16;
    });
  });
  return defenders;
}

// Watched from the lane map in combat, an ally's lane shows its fight, up the lane at the rift as well as at
// the grid, between the top bar and the cards and on the screen, on every screen: the foes under the top bar,
// the ally's hero and guardians in the fight above the cards.
TEST(OnScreenMatch, AnAllysFightShowsBetweenTheTopBarAndTheCardsWhileItsLaneIsWatched) {
  constexpr LaneId kAlly = 2;
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 4, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    const Rect top = TopBarBand(screen);
    const Rect cards = ScreenRectOf("Card Hand", "Hand");
    const Rect whole{{0, 0}, Vec2(screen)};
    int framesWithFoes = 0;
    int framesWithAFoeUnderTheBar = 0;
    int framesWithADefenderBehindTheCards = 0;
    int framesWithTheHeroInTheFight = 0;
    float farthest = -1000;
    for (int wave = 0; wave < 3; ++wave) {
      WaitForCombat(player, 120);
      player.WaitUntil("the lane map takes a tap",
                       [] { return FindComponent<CameraFSM>()->TakesLaneSwitches(); });
      player.Click("Lane Map/Allies/Slot 1");
      player.WaitUntil("the ally's lane is watched",
                       [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt() == kAlly; });
      player.Wait(1);
      const Vec3 home = LaneUtility::Get(kAlly)->Anchor->GetHomePosition();
      const Vec3 upTheLane = LaneUtility::Get(kAlly)->Anchor->AnchorTransorm->Forward() * Vec3(1, 0, 1);
      for (; MatchContext::Current().phase == MatchPhase::Combat; player.Frames()) {
        if (PrototypeLogic::Instance()->LanePlayerIsLookingAt() != kAlly) break;
        const std::vector<Rect> foes = FoesInTheFightOf(kAlly);
        if (foes.empty()) continue;
        ++framesWithFoes;
        for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
          if (unit->faction == UnitFaction::Attacker && unit->IsAlive() && unit->currentLane == kAlly)
            farthest = std::max(farthest, glm::dot(unit->Position() - home, Normalized(upTheLane)));
        }
        for (const Rect& foe : foes) {
          if (!foe.Intersection(top).IsEmpty() || !(whole.Intersection(foe) == foe)) {
            ++framesWithAFoeUnderTheBar;
            break;
          }
        }
        const std::vector<Handle<UnitInfo>> defenders = DefendersInTheFightOf(kAlly);
        framesWithTheHeroInTheFight += std::ranges::any_of(defenders, &UnitInfo::IsHero);
        framesWithADefenderBehindTheCards +=
            std::ranges::any_of(defenders, [&](const Handle<UnitInfo>& unit) {
              const Vec3 feet = Camera::Main()->WorldToScreenPoint(unit->hipShadow->Position());
              return feet.z <= 0 || !whole.Contains(Vec2(feet)) || feet.y < cards.max.y;
            });
      }
      WaitForTheNextBuildPhase(player);
    }
    EXPECT_GT(framesWithFoes, 300) << "the ally's fight was watched";
    EXPECT_GT(framesWithTheHeroInTheFight, 100) << "the ally's hero fought";
    EXPECT_GT(farthest, 30) << "creatures fought well up the lane";
    EXPECT_LT(framesWithAFoeUnderTheBar, framesWithFoes / 20) << "frames with a foe under the top bar";
    EXPECT_LT(framesWithADefenderBehindTheCards, framesWithFoes / 20)
        << "frames with a defender of the fight behind the cards or out of sight";
  }
}

// A hero that fell comes back with the next build phase, and the word that it will is gone from then on while
// it stands, wave after wave.
TEST(OnScreenMatch, TheWordThatTheFallenHeroComesBackStaysAwayWhileItStandsInTheWavesAfter) {
  enum class Fall { Alone, WithItsLane, WhileTheCameraIsAway };
  for (const Fall fall : {Fall::Alone, Fall::WithItsLane, Fall::WhileTheCameraIsAway}) {
    SCOPED_TRACE(fmt::format("fall {}", static_cast<int>(fall)));
    const bool withItsLane = fall == Fall::WithItsLane;
    ShownMatch shown(0, 2);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    WaitForCombat(player);
    player.Wait(6);
    if (fall == Fall::WhileTheCameraIsAway) {
      player.PressKey(Key::Digit2);
      player.WaitUntil("the camera moves to lane 1",
                       [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt() == 1; });
    }
    {
      const World::Scope server(shown.match.Server());
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        if (unit->faction == UnitFaction::Defender && unit->CreatorLaneID() == 0 && unit->IsAlive() &&
            (withItsLane || unit->IsHero()))
          unit->SetUnitHealth(0);
      }
    }
    player.WaitFor("Hero Panel/Fallen Note");
    WaitForTheNextBuildPhase(player);
    const int back = MatchContext::Current().wave;
    int framesStandingWithTheWord = 0;
    int framesStanding = 0;
    std::string when;
    // What the server holds: the client may not have heard of the hero's return yet.
    const auto isStanding = [&] {
      const World::Scope server(shown.match.Server());
      return std::ranges::any_of(FindComponents<UnitInfo>(), [](const Handle<UnitInfo>& unit) {
        return unit->IsHero() && unit->CreatorLaneID() == 0 && unit->IsAlive();
      });
    };
    MatchPhase phase = MatchContext::Current().phase;
    double phaseSince = Time::Now();
    while (MatchContext::Current().wave < back + 2 && !PrototypeLogic::Instance()->HasMatchEnded()) {
      player.Frames(5);
      if (std::exchange(phase, MatchContext::Current().phase) != phase) phaseSince = Time::Now();
      // The word of a new phase takes a moment to come.
      if (Time::Now() < phaseSince + 2 || !isStanding()) continue;
      ++framesStanding;
      if (player.Sees("Hero Panel/Fallen Note") && !framesStandingWithTheWord++) {
        when = fmt::format("wave {} in {}", MatchContext::Current().wave,
                           MatchContext::Current().phase == MatchPhase::Build ? "its build phase" : "combat");
      }
    }
    EXPECT_GT(framesStanding, 100);
    EXPECT_EQ(framesStandingWithTheWord, 0) << "first in " << when;
  }
}

// The shown dot of a free cell is drawn over a guardian that stands between it and the camera, so that the
// player sees where to tap.
// Where the screen shows each of the unit's models.
std::vector<Rect> ModelsOnScreen(const UnitInfo& unit) {
  std::vector<Rect> shapes;
  for (const Handle<Model>& model : unit.Host().GetComponentsInChildren<Model>()) {
    const Bounds box = model->WorldBounds();
    Rect shape{Vec2(kInfinity), Vec2(-kInfinity)};
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 point = box.Min() + box.size * Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
      const Vec2 onScreen(Camera::Main()->WorldToScreenPoint(point));
      shape.min = glm::min(shape.min, onScreen);
      shape.max = glm::max(shape.max, onScreen);
    }
    shapes.push_back(shape);
  }
  return shapes;
}

// Two cells of the tank's rows, one behind the other in a column as the camera sees them: nearer, farther.
std::optional<std::pair<Vec3, Vec3>> CellAndTheOneBehindIt(const std::vector<Vec3>& dots) {
  const Vec3 camera = Camera::Main()->Host().Position();
  std::optional<std::pair<Vec3, Vec3>> pair;
  for (const Vec3& nearer : dots) {
    for (const Vec3& farther : dots) {
      if (glm::distance(nearer, farther) > 0.1f && std::abs(nearer.x - farther.x) < 0.5f &&
          glm::distance(camera, farther) > glm::distance(camera, nearer))
        pair.emplace(nearer, farther);
    }
  }
  return pair;
}

TEST(OnScreenMatch, AGuardianNearerTheViewLeavesTheDotOfTheFreeCellBehindItInSight) {
  for (const int lane : {0, 1}) {
    SCOPED_TRACE(fmt::format("lane {}", lane));
    ShownMatch shown(lane, 2);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    SetServerGold(shown.match, lane, 2000);
    const auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 0.1f; };
    // The tank takes the two front rows: a cell of the nearer one, and the cell behind it in its column.
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    const std::optional<std::pair<Vec3, Vec3>> pair = CellAndTheOneBehindIt(ShownConstructionDots());
    ASSERT_TRUE(pair);
    const auto& [standing, behind] = *pair;

    player.ClickAt(player.PointOf(standing));
    player.WaitFor("Confirm Placement");
    player.Click("Confirm Placement");
    player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
    player.Wait(1);
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    const Handle<ConstructionPointMarker> dot = [&] {
      for (const Handle<ConstructionPointMarker>& marker : FindComponents<ConstructionPointMarker>()) {
        if (marker->Host().IsActive() && near(marker->Host().Position(), behind)) return marker;
      }
      return Handle<ConstructionPointMarker>{};
    }();
    ASSERT_TRUE(dot) << "the cell behind the guardian is free for another";
    const Vec2 pixel = player.PointOf(dot->Host().Position());
    const std::vector<Rect> shapes = ModelsOnScreen(*OwnGuardian());
    const bool isCovered =
        std::ranges::any_of(shapes, [&](const Rect& shape) { return shape.Contains(pixel); });
    ASSERT_TRUE(isCovered) << "the guardian stands over the dot's place on the screen";
    EXPECT_TRUE(dot->GetComponent<Quad>()->SharedMaterial()->isOnTop) << "the guardian hides the dot";
    player.ClickAt(pixel);
    player.Frames(3);
    EXPECT_TRUE(player.CanClick("Confirm Placement")) << "a tap on the dot over the guardian takes the cell";
  }
}

// On every shape of screen, the price of an upgrade on offer under a guardian of the row nearest the tray
// stays off the tray.
TEST(OnScreenMatch, TheUpgradePriceOfAGuardianNextToTheTrayStaysOffTheTray) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    const Rect tray = FindObject("Guardian Picker/Tray")->GetComponent<RectTransform>()->ScreenRect();
    // The far-ranged guardian, on the cell that shows nearest the tray.
    player.Click("Guardian Picker/Slot 3/Picture");
    player.Frames(2);
    std::optional<Vec2> lowest;
    for (const Vec3& dot : ShownConstructionDots()) {
      const Vec2 pixel = player.PointOf(dot);
      const auto away = [&](Vec2 p) { return glm::distance(p, tray.Center()); };
      if (!lowest || away(pixel) < away(*lowest)) lowest = pixel;
    }
    ASSERT_TRUE(lowest);
    player.ClickAt(*lowest);
    player.WaitFor("Confirm Placement");
    player.Click("Confirm Placement");
    player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
    SetServerGold(shown.match, 0, 2000);
    player.Wait(5.5);
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
    std::optional<Rect> price;
    for (const Handle<GameObject>& badge : FindComponent<BuildPhaseIndicatorManager>()->Layer()->Children()) {
      const Handle<GameObject> upgrade = badge->IsActiveSelf() ? badge->FindChild("Upgrade") : nullptr;
      if (upgrade && upgrade->IsActive()) price = upgrade->GetComponent<RectTransform>()->ScreenRect();
    }
    ASSERT_TRUE(price) << "the guardian offers its upgrade";
    EXPECT_TRUE(price->Intersection(tray).IsEmpty()) << Describe(*price) << " on the tray " << Describe(tray);
  }
}

// The guardians' badges with the price each offers, where the screen shows them.

std::vector<ShownBadge> ShownBadges() {
  std::vector<ShownBadge> badges;
  for (const Handle<GameObject>& badge : FindComponent<BuildPhaseIndicatorManager>()->Layer()->Children()) {
    if (!badge->IsActiveSelf()) continue;
    const Handle<GameObject> upgrade = badge->FindChild("Upgrade");
    badges.push_back({badge->GetComponent<BuildPhaseIndicator>()->Unit(),
                      badge->GetComponent<RectTransform>()->ScreenRect(),
                      upgrade->IsActive()
                          ? std::optional(upgrade->GetComponent<RectTransform>()->ScreenRect())
                          : std::nullopt});
  }
  return badges;
}

// Whether the price stands on its guardian: on its body, or on the cell that it stands on.
bool StandsOnItsGuardian(const Rect& price, const UnitInfo& unit) {
  if (ScreenBoxOf(unit, *Camera::Main()).Contains(price.Center())) return true;
  const ConstructionGridManager& grid = *FindComponent<ConstructionGridManager>();
  const auto cellAt = [&](Vec2 point) { return grid.CellUnder(Camera::Main()->ScreenPointToRay(point)); };
  const std::optional<glm::ivec2> own = cellAt(Vec2(Camera::Main()->WorldToScreenPoint(unit.Position())));
  return own && cellAt(price.Center()) == own;
}

// Each price shown stands on its own guardian, and lies on no other guardian, badge or price, nor on the
// hero.
void ExpectEachPriceToReadAsItsOwn(const std::vector<ShownBadge>& badges) {
  for (const ShownBadge& own : badges) {
    if (!own.price) continue;
    const std::string whose = fmt::format("the price {} of {} at {}", Describe(*own.price), own.unit->assetID,
                                          Describe(UnitOnScreen(*own.unit)));
    EXPECT_TRUE(StandsOnItsGuardian(*own.price, *own.unit)) << whose << " stands off its guardian's cell";
    for (const Handle<UnitInfo>& hero : OwnDefenders()) {
      if (!hero->IsHero()) continue;
      const Rect body = UnitOnScreen(*hero);
      EXPECT_TRUE(body.Intersection(*own.price).IsEmpty()) << whose << " on the hero " << Describe(body);
    }
    for (const ShownBadge& other : badges) {
      if (&other == &own) continue;
      EXPECT_TRUE(own.price->Intersection(other.badge).IsEmpty())
          << whose << " on the badge " << Describe(other.badge) << " of " << other.unit->assetID;
      if (other.price) {
        EXPECT_TRUE(own.price->Intersection(*other.price).IsEmpty())
            << whose << " on the price " << Describe(*other.price) << " of " << other.unit->assetID;
      }
      const Rect body = UnitOnScreen(*other.unit);
      EXPECT_TRUE(body.Intersection(*own.price).IsEmpty())
          << whose << " on " << other.unit->assetID << " " << Describe(body);
    }
    // Nor under a button of the interface.
    for (const Handle<Button>& button : FindComponents<Button>()) {
      if (!button->IsActiveAndEnabled() || !button->Host().GetComponentInParent<MatchClientUIReferences>())
        continue;
      const Rect shown = button->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_TRUE(shown.Intersection(*own.price).IsEmpty())
          << whose << " under the button " << button->Host().Path() << " " << Describe(shown);
    }
  }
}

// The tray's first guardian built on each of those cells, then the gold set for upgrading and time given for
// the badges to offer their prices.
void BuildTheTraysFirstGuardianOn(ShownMatch& shown, const std::vector<Vec3>& cells, int gold,
                                  const std::string& tile = "Guardian Picker/Slot 1/Picture") {
  PlayerDriver& player = shown.player;
  for (const Vec3& cell : cells) {
    player.WaitFor(tile);
    // A tap on the tile of the guardian already picked would put it back.
    if (ShownConstructionDots().empty()) player.Click(tile);
    player.Frames(2);
    player.ClickAt(player.PointOf(cell));
    player.WaitFor("Confirm Placement");
    player.Click("Confirm Placement");
    const int built = OwnGuardians() + 1;
    player.WaitUntil("the server builds the guardian", [built] { return OwnGuardians() == built; });
  }
  SetServerGold(shown.match, 0, gold);
  player.Wait(5.5);
}

// The dots that show for the picked guardian, by column across the lane.
std::map<int, std::vector<Vec3>> DotsByColumn() {
  std::map<int, std::vector<Vec3>> columns;
  for (const Vec3& dot : ShownConstructionDots())
    columns[static_cast<int>(std::round(dot.x * 4))].push_back(dot);
  return columns;
}

// The prices of upgrades are looked at on the widest screen that players bring, too.
const std::array<glm::ivec2, 4> kPriceScreenShapes = {glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                                      glm::ivec2(2520, 1080), glm::ivec2(2560, 1080)};

// A guardian's upgrade price lies on no other guardian nor on its badge or price, so that it reads as its
// own: the one under the badge of a guardian just in front of another lay on that other one.
TEST(OnScreenMatch, AGuardiansUpgradePriceLiesOnNoOtherGuardianOfItsColumnOnEveryScreen) {
  for (const glm::ivec2& screen : kPriceScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    SetServerGold(shown.match, 0, 2000);
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    const std::optional<std::pair<Vec3, Vec3>> pair = CellAndTheOneBehindIt(ShownConstructionDots());
    ASSERT_TRUE(pair);
    BuildTheTraysFirstGuardianOn(shown, {pair->first, pair->second}, 2000);
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);

    const std::vector<ShownBadge> badges = ShownBadges();
    ASSERT_EQ(badges.size(), 2u);
    for (const ShownBadge& own : badges) ASSERT_TRUE(own.price) << "each guardian offers its upgrade";
    ExpectEachPriceToReadAsItsOwn(badges);
  }
}

// Guardians side by side and one behind the other, in the middle of the grid and along its edge: each
// price still reads as its own guardian's.
TEST(OnScreenMatch, GuardiansUpgradePricesLieOnNoOtherGuardianInABlockOrAlongTheGridsEdge) {
  for (const glm::ivec2& screen : kPriceScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    SetServerGold(shown.match, 0, 3000);
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    // The tank's cells by column, across the lane.
    const std::map<int, std::vector<Vec3>> columns = DotsByColumn();
    ASSERT_GE(columns.size(), 4u);
    std::vector<Vec3> cells;
    const auto takeColumn = [&](auto column) {
      std::ranges::copy(column->second, std::back_inserter(cells));
    };
    // The two columns at an edge of the grid, and two side by side in its middle.
    takeColumn(columns.begin());
    takeColumn(std::next(columns.begin()));
    const auto middle = std::next(columns.begin(), static_cast<long>(columns.size() / 2));
    takeColumn(middle);
    takeColumn(std::next(middle));
    BuildTheTraysFirstGuardianOn(shown, cells, 3000);
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
    const std::vector<ShownBadge> badges = ShownBadges();
    EXPECT_GE(std::ranges::count_if(badges, [](const ShownBadge& badge) { return badge.price.has_value(); }),
              static_cast<long>(cells.size()))
        << "each guardian offers its upgrade";
    ExpectEachPriceToReadAsItsOwn(badges);
  }
}

// A grid filled row behind row, three columns side by side, as a late wave's defence stands: every guardian
// still shows its price, on its own body where nothing else leaves room, and no price lies on the bodies of
// the others, on their badges or on another price.
TEST(OnScreenMatch, InAFullGridEveryGuardianShowsItsUpgradePriceOnItsOwnAndOffTheOthersPrices) {
  for (const glm::ivec2& screen : kPriceScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    SetServerGold(shown.match, 0, 9000);
    const std::string tile = "Guardian Picker/Slot 2/Picture";
    player.Click(tile);
    player.Frames(2);
    const std::map<int, std::vector<Vec3>> columns = DotsByColumn();
    ASSERT_GE(columns.size(), 4u);
    std::vector<Vec3> cells;
    auto column = std::next(columns.begin(), static_cast<long>(columns.size() / 2) - 1);
    for (int taken = 0; taken < 3 && column != columns.end(); ++taken, ++column)
      std::ranges::copy(column->second, std::back_inserter(cells));
    BuildTheTraysFirstGuardianOn(shown, cells, 9000, tile);
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
    const std::vector<ShownBadge> badges = ShownBadges();
    ASSERT_GE(badges.size(), cells.size());
    for (const ShownBadge& badge : badges)
      EXPECT_TRUE(badge.price) << badge.unit->assetID << " shows no price";
    ExpectEachPriceToReadAsItsOwn(badges);
  }
}

void PlaceHeroWithAGuardianBehind(PlayerDriver& player);

// As players build: the hero in the middle with a tank just beyond it, and long-range guardians in the back
// rows nearest the view. Every guardian offers its price on its own cell or body, none on the hero, and a tap
// on a price offers that guardian's upgrade as a tap on the guardian does, also while a pick waits.
TEST(OnScreenMatch, EachUpgradePriceStandsOnItsOwnGuardianAndATapOnItOffersThatGuardian) {
  for (const glm::ivec2& screen : kPriceScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroWithAGuardianBehind(player);
    if (HasFatalFailure()) return;
    SetServerGold(shown.match, 0, 3000);
    const std::string ranged = "Guardian Picker/Slot 3/Picture";
    player.WaitUntil("gold for the back rows", [&] { return player.CanClick(ranged); });
    player.Click(ranged);
    player.Frames(2);
    // The two back-row cells of one column, and one of another.
    const std::map<int, std::vector<Vec3>> columns = DotsByColumn();
    ASSERT_GE(columns.size(), 2u);
    std::vector<Vec3> cells = columns.begin()->second;
    cells.push_back(std::prev(columns.end())->second.front());
    BuildTheTraysFirstGuardianOn(shown, cells, 3000, ranged);
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
    const std::vector<ShownBadge> badges = ShownBadges();
    ASSERT_EQ(badges.size(), cells.size() + 1);
    for (const ShownBadge& badge : badges)
      ASSERT_TRUE(badge.price) << badge.unit->assetID << " shows no price";
    ExpectEachPriceToReadAsItsOwn(badges);

    const Handle<UnitConstructionManager> construction = FindComponent<UnitConstructionManager>();
    for (const bool whileAPickWaits : {false, true}) {
      SCOPED_TRACE(whileAPickWaits ? "while a pick waits" : "with nothing picked");
      for (const ShownBadge& badge : ShownBadges()) {
        if (whileAPickWaits) {
          player.Click("Guardian Picker/Slot 1/Picture");
          player.Frames(2);
          ASSERT_FALSE(ShownConstructionDots().empty());
        }
        player.ClickAt(badge.price->Center());
        player.Frames(3);
        EXPECT_TRUE(player.CanClick("Guardian Picker/Selection/Upgrade"))
            << "the tap on the price of " << badge.unit->assetID << " offered nothing";
        EXPECT_EQ(construction->SelectedUnit().Get(), badge.unit.Get());
        player.Click("Guardian Picker/Selection/Keep");
        player.Frames(2);
      }
    }
  }
}

// The prices follow the gold as it changes, every one at once: none stays up that the gold no longer pays
// for, and all come back when it does again.
// With the hero placed and gold to spare, the tray's first guardian at the front of each column of the grid,
// of as many columns as that, at least three. The cells that they stand on.
std::vector<Vec3> BuildAtTheFrontOfEachColumn(ShownMatch& shown,
                                              std::size_t columns = std::numeric_limits<std::size_t>::max()) {
  PlayerDriver& player = shown.player;
  EXPECT_TRUE(PlaceHero(player));
  SetServerGold(shown.match, 0, 2000);
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  std::vector<Vec3> cells;
  for (const auto& [x, dots] : DotsByColumn()) cells.push_back(dots.front());
  EXPECT_GE(cells.size(), 3u);
  if (cells.size() > columns) cells.resize(columns);
  BuildTheTraysFirstGuardianOn(shown, cells, 2000);
  return cells;
}

TEST(OnScreenMatch, TheUpgradePricesGoAndComeWithTheGoldAtOnce) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  const std::vector<Vec3> cells = BuildAtTheFrontOfEachColumn(shown);
  const auto pricesShown = [] {
    return std::ranges::count_if(ShownBadges(),
                                 [](const ShownBadge& badge) { return badge.price.has_value(); });
  };
  ASSERT_EQ(pricesShown(), static_cast<long>(cells.size()));
  const auto clientGoldIs = [](int gold) {
    return [gold] { return PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() == gold; };
  };
  for (int round = 0; round < 3; ++round) {
    SetServerGold(shown.match, 0, 40);
    player.WaitUntil("the gold falls on the client", clientGoldIs(40));
    player.Frames(1);
    EXPECT_EQ(pricesShown(), 0) << "a price stays up at 40 gold";
    SetServerGold(shown.match, 0, 2000);
    player.WaitUntil("the gold rises on the client", clientGoldIs(2000));
    player.Frames(1);
    EXPECT_EQ(pricesShown(), static_cast<long>(cells.size())) << "a price is missing at 2000 gold";
  }
}

// Whether the price stands on the cell of its guardian, or on its guardian once that is back on its cell.
bool StandsOnItsCell(const Rect& price, const UnitInfo& unit) {
  const Camera& camera = *Camera::Main();
  const Vec2 home(camera.WorldToScreenPoint(unit.buildPhasePosition));
  const Vec2 wayHome = home - Vec2(camera.WorldToScreenPoint(unit.Position()));
  const Rect body = ScreenBoxOf(unit, camera);
  if (Rect{body.min + wayHome, body.max + wayHome}.Contains(price.Center())) return true;
  const ConstructionGridManager& grid = *FindComponent<ConstructionGridManager>();
  const auto cellAt = [&](Vec2 point) { return grid.CellUnder(camera.ScreenPointToRay(point)); };
  return cellAt(home) && cellAt(price.Center()) == cellAt(home);
}

// Whether that widget is drawn dulled, as a control that takes no presses is.
bool IsDrawnDull(const GameObject& object) {
  for (const PlacedWidget& placed : Arranger::ArrangeScreen()) {
    if (&placed.widget->Host() == &object) return placed.look.saturation < 1;
  }
  return false;
}

// Every frame from the build phase's first, while the guardians come home from the wave and its bonus comes
// in: the counter shows no gold that the player lacks, each guardian's tile is lit exactly when the gold pays
// for it, and every upgrade that the counter pays for shows its price, after a wave that the lane held and
// after one that took the lane and the hero.
TEST(OnScreenMatch, TheTrayAndThePricesAgreeWithTheGoldCounterFromTheBuildPhasesFirstFrame) {
  constexpr double kWatchedSeconds = 6;
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  BuildAtTheFrontOfEachColumn(shown, 3);
  const GuardianPickerView& tray = *FindComponent<GuardianPickerView>();
  const auto upgradePrice = [](const UnitInfo& guardian) -> std::optional<int> {
    if (guardian.Data().upgrades.empty()) return std::nullopt;
    const std::shared_ptr<UnitData> next =
        Service::DataStores()->Units().GetUnitDataByAssetID(guardian.Data().upgrades.front());
    return next ? std::optional(next->goldCost) : std::nullopt;
  };

  for (int wave = 1; wave <= 2; ++wave) {
    WaitForCombat(player, 120);
    // Little gold to begin the fight with, so that the tiles and prices have a way to go.
    SetServerGold(shown.match, 0, 40);
    if (wave == 2) {
      player.Wait(3);
      KillOnTheServer(shown, [](const UnitInfo& unit) {
        return unit.CreatorLaneID() == 0 && unit.faction == UnitFaction::Defender && !unit.IsZuvodiv();
      });
      player.WaitUntil("the hero falls",
                       [] { return !PrototypeLogic::Instance()->PlayerHero()->Unit().IsAlive(); });
    }
    WaitForTheNextBuildPhase(player, 300);
    SCOPED_TRACE(fmt::format("the build phase after wave {}", wave));
    if (wave == 2) ASSERT_TRUE(PrototypeLogic::Instance()->WasLaneLostInLastWave());
    int counterRose = 0;
    for (const double opened = Time::Now(); Time::Now() - opened < kWatchedSeconds; player.Frames()) {
      const double since = Time::Now() - opened;
      const int gold = PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired();
      const int counter = ShownGold(player);
      counterRose = std::max(counterRose, counter);
      ASSERT_LE(counter, gold) << since << " s in: the counter shows gold that the player lacks";
      ASSERT_TRUE(player.Sees("Guardian Picker/Tray")) << since << " s in";
      for (int slot = 1; slot <= GuardianPickerView::kSlots; ++slot) {
        const int price = tray.Guardians()[slot - 1].goldCost;
        const GameObject& tile = player.WaitFor(fmt::format("Guardian Picker/Slot {}/Picture", slot));
        ASSERT_EQ(IsDrawnDull(tile), gold < price)
            << since << " s in, the tile of slot " << slot << " priced " << price << " with " << gold
            << " gold, the counter at " << counter;
      }
      for (const Handle<UnitInfo>& guardian : ReturningGuardians()) {
        if (guardian->CreatorLaneID() != 0 || !guardian->Host().IsActive()) continue;
        const std::optional<int> price = upgradePrice(*guardian);
        if (!price || counter < *price) continue;
        const std::vector<ShownBadge> shownBadges = ShownBadges();
        const auto badge = std::ranges::find_if(
            shownBadges, [&](const ShownBadge& shown) { return shown.unit.Get() == guardian.Get(); });
        ASSERT_NE(badge, shownBadges.end()) << since << " s in: a guardian has no badge";
        ASSERT_TRUE(badge->price.has_value())
            << since << " s in: no upgrade price " << *price << " with the counter at " << counter;
      }
      for (const ShownBadge& shown : ShownBadges()) {
        if (!shown.price) continue;
        ASSERT_GE(gold, upgradePrice(*shown.unit).value_or(0)) << since << " s in";
        // One still up the lane is priced on its cell, not where it stands; one home is placed as ever.
        const float away = glm::distance(Flat(shown.unit->Position()), Flat(shown.unit->buildPhasePosition));
        if (away > 1)
          ASSERT_TRUE(StandsOnItsCell(*shown.price, *shown.unit))
              << since << " s in: the price " << Describe(*shown.price) << " of a guardian " << away
              << " m from its cell stands off that cell";
      }
      if (MatchContext::Current().phase != MatchPhase::Build) break;
    }
    EXPECT_GT(counterRose, 40) << "the wave's gold came in";
  }
}

// A tap on a guardian's tile that the gold does not pay for says why on the band under the top bar, in the
// player's language, and picks nothing.
TEST(OnScreenMatch, ATapOnAGuardianThatTheGoldDoesNotPayForSaysWhy) {
  for (const auto& [language, words] :
       {std::pair<std::string, std::string>{"English", "Not enough gold: {} needed"},
        {"Spanish", "Falta oro: se necesitan {}"}}) {
    SCOPED_TRACE(language);
    ShownMatch shown(0, 2, {}, {1280, 720}, language);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    const std::string tile = "Guardian Picker/Slot 2/Picture";
    player.WaitUntil("the tray takes taps", [&] { return player.CanClick(tile); });
    SetServerGold(shown.match, 0, 0);
    player.WaitUntil("the gold reaches the client",
                     [] { return PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() == 0; });
    player.Frames(2);
    ASSERT_FALSE(player.CanClick(tile)) << "the tile is greyed";
    EXPECT_FALSE(player.Sees("Guardian Picker/Placement Refused"));
    player.ClickAt(ScreenRectOf("Guardian Picker", "Tray/Slot 2/Picture").Center());
    player.Frames(2);
    ASSERT_TRUE(player.Sees("Guardian Picker/Placement Refused")) << "the tap said nothing";
    EXPECT_EQ(player.TextOf("Guardian Picker/Placement Refused/Label"),
              fmt::format(fmt::runtime(words), LoadoutSelector::SelectedGuardians()[1]->goldCost));
    EXPECT_TRUE(ShownConstructionDots().empty()) << "the greyed guardian was picked";
    player.Wait(12.5);
    EXPECT_FALSE(player.Sees("Guardian Picker/Placement Refused")) << "the word goes after a moment";
  }
}

// The mean colour of the parts of a model that shine by themselves, its team's lights.
Vec3 LightsOf(const Model& model) {
  Vec3 sum{0};
  int count = 0;
  for (const Geometry::Vertex& vertex : model.GetMesh()->GetGeometry().vertices) {
    if (vertex.color[3] < 200) continue;
    sum += Vec3(vertex.color[0], vertex.color[1], vertex.color[2]);
    ++count;
  }
  return count == 0 ? sum : sum / static_cast<float>(count);
}

// A bastion, the court it stands in, the grid before it and the causeway's rails are lit cyan on the player's
// own side and coral on the other, seen from either team, so that a view of a lane says whose it is.
TEST(OnScreenMatch, EachLanesBastionCourtGridAndRailsWearTheirTeamsColoursAsThePlayerSeesThem) {
  for (const LaneId seat : {LaneId{0}, LaneId{1}}) {
    SCOPED_TRACE(fmt::format("seated on lane {}", seat));
    ShownMatch shown(seat, 2);
    const auto bastionOf = [](LaneId lane) -> Handle<Model> {
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        if (unit->IsZuvodiv() && unit->CreatorLaneID() == lane)
          return unit->Host().GetComponentInChildren<Model>();
      }
      return {};
    };
    shown.player.WaitUntil(
        "both bastions stand", [&] { return bastionOf(0) && bastionOf(1); }, kIntroSeconds);
    for (const LaneId lane : {LaneId{0}, LaneId{1}}) {
      const bool isOwn = lane == seat;
      std::vector<std::pair<std::string, Vec3>> pieces = {{"bastion", LightsOf(*bastionOf(lane))}};
      for (const std::string piece : {"Bastion Court", "Build Platform", "Span 2", "Span 3", "Span 4"}) {
        const Handle<GameObject> shown = LaneUtility::Get(lane)->LaneObj->FindDescendant(piece);
        ASSERT_TRUE(shown) << piece;
        pieces.emplace_back(piece, LightsOf(*shown->GetComponent<Model>()));
      }
      for (const auto& [what, lights] : pieces) {
        if (isOwn) {
          EXPECT_GT(lights.b, lights.r + 60) << "the own " << what << " is lit cyan";
        } else {
          EXPECT_GT(lights.r, lights.b + 60)
              << "the rival's " << what << " of lane " << int{lane} << " is lit coral";
        }
      }
    }
  }
}

// Every unit of the watched lane where the screen shows it: the guardians, the hero and the void creatures.
std::vector<std::pair<std::string, Rect>> UnitsOfTheWatchedLaneOnScreen() {
  std::vector<std::pair<std::string, Rect>> shown;
  const LaneId watched = PrototypeLogic::Instance()->LanePlayerIsLookingAt();
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (!unit->IsAlive() || !unit->hipShadow || unit->currentLane != watched) continue;
    shown.emplace_back(unit->assetID, UnitOnScreen(*unit));
  }
  return shown;
}

// With the grid filled from its front, the sign that the lanes are open, early in a fight, and
// the words on how each lane's wave went, later in it, stand beside the lane map: on none of the lane's
// units, the lanes, the stick, the cards or the top bar, nor the words on each other, on every screen, in
// either language and with two or three players a side, whose taller lane map leaves less room above the
// stick.
TEST(OnScreenMatch, TheLanesSignAndTheLanesWordsStandBesideTheLaneMapOffTheFight) {
  for (const int lanesInMatch : {6, 4})
    for (const std::string language : {"English", "Spanish"}) {
      for (const glm::ivec2& screen : kScreenShapes) {
        SCOPED_TRACE(fmt::format("{}x{} in {}, {} lanes", screen.x, screen.y, language, lanesInMatch));
        ShownMatch shown(0, lanesInMatch, {}, screen, language);
        PlayerDriver& player = shown.player;
        ASSERT_TRUE(PlaceHero(player));
        SetServerGold(shown.match, 0, 9000);
        player.Click("Guardian Picker/Slot 1/Picture");
        player.Frames(2);
        // The grid filled from its front, the end nearest the rift, as far as the phase allows.
        std::vector<Vec3> cells = ShownConstructionDots();
        ASSERT_FALSE(cells.empty());
        std::ranges::sort(cells, std::greater{}, [](const Vec3& dot) { return dot.z; });
        cells.resize(std::min<std::size_t>(cells.size(), 8));
        BuildTheTraysFirstGuardianOn(shown, cells, 9000);
        WaitForCombat(player);

        const GameObject& signObject = FindComponent<LaneSwitchAvailabilityIndicatorManager>()->Host();
        const Handle<WorldText> sign = signObject.FindChild("Text")->GetComponent<WorldText>();
        const Handle<ParticleSystem> arrows = signObject.FindChild("Arrows")->GetComponent<ParticleSystem>();
        const Handle<GameObject> banners = FindObject("Lane Banners");
        const Handle<LaneSwitchingView> lanes = FindComponent<LaneSwitchingView>();
        const Rect whole{{0, 0}, Vec2(screen)};
        std::vector<std::pair<std::string, Rect>> interface;
        for (const auto& [root, path] : {std::pair{"Lane Map", "Allies"},
                                         {"Lane Map", "Enemies"},
                                         {"Card Hand", "Hand"},
                                         {"Tug Of War", "Bar"}})
          interface.emplace_back(fmt::format("{}/{}", root, path), ScreenRectOf(root, path));
        interface.emplace_back("the stick",
                               FindObject("Movement Stick")->GetComponent<RectTransform>()->ScreenRect());
        int framesWithSign = 0;
        int framesWithBanners = 0;
        int framesWithWords = 0;
        int framesWithGuardians = 0;
        bool isSignGone = false;
        bool raised = false;
        for (int frame = 0; frame < 1200 && MatchContext::Current().phase == MatchPhase::Combat;
             ++frame, player.Frames()) {
          std::vector<std::pair<std::string, Rect>> words;
          if (sign->color.a > 0.05f) {
            words.emplace_back("the lanes sign", SignOnScreen(*sign, *arrows));
            ++framesWithSign;
          } else if (framesWithSign > 0) {
            isSignGone = true;
          }
          if (isSignGone && !std::exchange(raised, true)) {
            // Every lane's wave is decided: a lost and a held lane on either side.
            lanes->LaneLost(0, true);
            lanes->LaneWon(2, true);
            lanes->LaneWon(1, false);
            lanes->LaneLost(3, false);
            // What the player sees of them comes with the frame.
            continue;
          }
          for (int i = 0; i < banners->ChildCount(); ++i) {
            const GameObject& banner = banners->Child(i);
            if (!banner.IsActive() || banner.GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
            words.emplace_back(banner.Name(), banner.GetComponent<RectTransform>()->ScreenRect());
          }
          if (words.size() > 1) ++framesWithBanners;
          if (isSignGone && !words.empty()) ++framesWithWords;
          const std::vector<std::pair<std::string, Rect>> units = UnitsOfTheWatchedLaneOnScreen();
          if (OwnGuardians() > 0 && !words.empty()) ++framesWithGuardians;
          for (std::size_t a = 0; a < words.size(); ++a) {
            const auto& [word, place] = words[a];
            ASSERT_TRUE(whole.Intersection(place) == place)
                << "frame " << frame << ": " << word << " " << Describe(place) << " off the screen";
            for (const auto& [unit, body] : units) {
              ASSERT_TRUE(place.Intersection(body.Intersection(whole)).IsEmpty())
                  << "frame " << frame << ": " << word << " " << Describe(place) << " over " << unit << " "
                  << Describe(body);
            }
            for (const auto& [piece, rect] : interface) {
              ASSERT_TRUE(place.Intersection(rect).IsEmpty())
                  << "frame " << frame << ": " << word << " " << Describe(place) << " over " << piece << " "
                  << Describe(rect);
            }
            for (std::size_t b = a + 1; b < words.size(); ++b) {
              ASSERT_TRUE(place.Intersection(words[b].second).IsEmpty())
                  << "frame " << frame << ": " << word << " " << Describe(place) << " over " << words[b].first
                  << " " << Describe(words[b].second);
            }
          }
        }
        EXPECT_GT(framesWithSign, 60) << "the lanes sign was shown";
        EXPECT_GT(framesWithWords, 60) << "the lanes' words were shown";
        // Under the shorter lane map of two a side, there is room for more than one.
        if (lanesInMatch == 4) EXPECT_GT(framesWithBanners, 60) << "the lanes' words were shown together";
        EXPECT_GT(framesWithGuardians, 120) << "while the guardians stood in the fight";
      }
    }
}

// Lanes decided a moment apart: a word already shown keeps its place as the next comes in below it, rather
// than giving its place to the newcomer fading in there.
TEST(OnScreenMatch, TheWordOfALaneKeepsItsPlaceAsTheWordOfAnotherComes) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 4, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    WaitForCombat(player);
    const Handle<GameObject> banners = FindObject("Lane Banners");
    const Handle<LaneSwitchingView> lanes = FindComponent<LaneSwitchingView>();
    const auto place = [&](const char* name) {
      return banners->FindChild(name)->GetComponent<RectTransform>()->ScreenRect();
    };
    const auto isShown = [&](const char* name) {
      const Handle<GameObject> banner = banners->FindChild(name);
      return banner->IsActive() && banner->GetComponent<CanvasGroup>()->alpha > 0.02f;
    };
    // The rival's lane, then a team-mate's, then the own lane, which the same word tells of again.
    lanes->LaneWon(1, false);
    player.Frames(30);
    ASSERT_TRUE(isShown("Enemy Defended"));
    const Rect first = place("Enemy Defended");
    lanes->LaneWon(2, true);
    int framesWithBoth = 0;
    for (int frame = 0; frame < 150 && isShown("Enemy Defended"); ++frame, player.Frames()) {
      if (frame == 60) lanes->LaneWon(0, true);
      EXPECT_EQ(place("Enemy Defended").min, first.min) << "frame " << frame;
      if (!isShown("Ally Defended")) continue;
      ++framesWithBoth;
      ASSERT_TRUE(place("Ally Defended").Intersection(first).IsEmpty())
          << "frame " << frame << ": " << Describe(place("Ally Defended")) << " over " << Describe(first);
    }
    EXPECT_GT(framesWithBoth, 60) << "the two words were shown together";
  }
}

// The upgrade button shows its whole price, every tier up, in either language and on every screen.
TEST(OnScreenMatch, TheUpgradeButtonShowsTheWholePriceOfEveryTierInEitherLanguage) {
  for (const std::string language : {"English", "Spanish"}) {
    for (const glm::ivec2& screen : kScreenShapes) {
      SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
      ShownMatch shown(0, 2, {}, screen, language);
      PlayerDriver& player = shown.player;
      PlaceHeroAndOneGuardian(player);
      SetServerGold(shown.match, 0, 5000);
      int checked = 0;
      while (!OwnGuardian()->Data().upgrades.empty()) {
        const std::string built = OwnGuardian()->Data().assetID;
        const int price = ContentManager::GetGuardianUpgrades(OwnGuardian()->Data()).front()->goldCost;
        player.WaitUntil("the guardian offers its upgrade", [&] {
          return OwnGuardian() && TapUnit(player, *OwnGuardian()) &&
                 player.CanClick("Guardian Picker/Upgrade");
        });
        const Handle<GameObject> label = FindObject("Guardian Picker/Selection/Upgrade/Label");
        const Handle<Text> text = label->GetComponent<Text>();
        const TextBlock& block = text->Block(label->GetComponent<RectTransform>()->ActualSize());
        EXPECT_THAT(text->GetText(), testing::HasSubstr(std::to_string(price)));
        EXPECT_FALSE(block.isCut) << "\"" << text->GetText() << "\" is cut";
        ++checked;
        player.Click("Guardian Picker/Upgrade");
        player.WaitUntil("the server upgrades the guardian",
                         [&] { return OwnGuardian() && OwnGuardian()->Data().assetID != built; });
        player.Wait(1);
      }
      EXPECT_GE(checked, 2) << "the tiers up to the last";
      // At the end of its line the guardian says so in the upgrade's place.
      player.WaitUntil("the guardian at its highest tier is offered", [&] {
        return OwnGuardian() && TapUnit(player, *OwnGuardian()) &&
               player.Sees("Guardian Picker/Selection/Highest Tier");
      });
      EXPECT_FALSE(player.Sees("Guardian Picker/Upgrade")) << "an upgrade offered with nothing to offer";
      EXPECT_TRUE(player.CanClick("Guardian Picker/Sell"));
      const Handle<GameObject> words = FindObject("Guardian Picker/Selection/Highest Tier/Label");
      const Handle<Text> text = words->GetComponent<Text>();
      EXPECT_EQ(text->GetText(), language == std::string("English") ? "Highest tier" : "Nivel máximo");
      EXPECT_FALSE(text->Block(words->GetComponent<RectTransform>()->ActualSize()).isCut)
          << "\"" << text->GetText() << "\" is cut";
    }
  }
}

// In a fight the player sees the hero it steers, with its bar and name: where it comes under the cards, they
// step down out of its way, whole and solid. The numbers that float up from the
// fight leave every hero, its bar and its name in sight and stand apart from each other, so that each reads.
TEST(OnScreenMatch, TheCardsAndTheFloatingNumbersLeaveTheHeroAndTheHeroesNamesInSight) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2, PlayerDriver& player) {
    const Handle<GameObject> hand = FindObject("Card Hand")->FindChild("Hand");
    const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
    int framesWithHero = 0;
    int framesCovered = 0;
    int numbersNearNames = 0;
    int numbersNearHeroes = 0;
    for (int frame = 0; frame < 900; ++frame, player.Frames()) {
      const std::optional<Rect> hero = OwnHeroOnScreen();
      if (hero && hand->IsActive()) {
        ++framesWithHero;
        const Rect cards = hand->GetComponent<RectTransform>()->ScreenRect();
        const Handle<CanvasGroup> group = hand->GetComponent<CanvasGroup>();
        ASSERT_TRUE(!group || group->alpha == 1) << "frame " << frame << ": the cards are see-through";
        // The hand steps down out of the way within a few frames.
        framesCovered = hero->Intersection(cards).IsEmpty() ? 0 : framesCovered + 1;
        ASSERT_LE(framesCovered, 6) << "frame " << frame << ": the hero " << Describe(*hero)
                                    << " under the cards " << Describe(cards);
      }
      const std::vector<Rect> names = bars->ShownHeroNames();
      // Each hero's body, and its bar with its name.
      std::vector<Rect> heroes;
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        const Handle<HealthBarView> bar = unit->IsHero() ? bars->BarOf(*unit) : nullptr;
        if (!bar || bar->Alpha() <= 0 || !unit->hipShadow) continue;
        const Vec3 feet = unit->hipShadow->Position();
        const Vec3 across = Camera::Main()->Host().Right() * unit->GetUnitRadius();
        const Vec3 head = feet + Vec3(0, unit->GetUnitHeight(), 0);
        heroes.push_back(ScreenBoxOf({feet + across, feet - across, head + across, head - across}));
        heroes.push_back(BarOnScreen(*bar));
      }
      std::vector<std::pair<std::string, Rect>> shown;
      for (const Handle<WorldTextLabel>& number : FindComponents<WorldTextLabel>()) {
        const Handle<Text> text = number->GetComponent<Text>();
        if (text->color.a < 0.05f) continue;
        const Handle<RectTransform> rect = number->GetComponent<RectTransform>();
        const Vec2 size = text->Block(rect->ActualSize()).size * Canvas::Scale();
        const Vec2 at = rect->ScreenRect().Center();
        // The letters without the space under and over them.
        const Rect letters{at - Vec2(size.x, size.y * 0.6f) / 2.0f, at + Vec2(size.x, size.y * 0.6f) / 2.0f};
        if (Rect({0, 0}, Vec2(Screen::Width(), Screen::Height())).Intersection(letters).IsEmpty()) continue;
        for (const Rect& name : names) {
          if (std::abs(letters.Center().x - name.Center().x) < name.Size().x / 2) ++numbersNearNames;
          ASSERT_TRUE(letters.Intersection(name).IsEmpty())
              << "frame " << frame << ": \"" << text->GetText() << "\" " << Describe(letters)
              << " over a name " << Describe(name);
        }
        for (const Rect& other : heroes) {
          const Rect near{other.min - Vec2(other.Size().x), other.max + Vec2(other.Size().x)};
          if (!near.Intersection(letters).IsEmpty()) ++numbersNearHeroes;
          ASSERT_TRUE(letters.Intersection(other).IsEmpty())
              << "frame " << frame << ": \"" << text->GetText() << "\" " << Describe(letters)
              << " over a hero or its bar " << Describe(other);
        }
        for (const auto& [word, place] : shown) {
          ASSERT_TRUE(letters.Intersection(place).IsEmpty())
              << "frame " << frame << ": \"" << text->GetText() << "\" " << Describe(letters) << " over \""
              << word << "\" " << Describe(place);
        }
        shown.emplace_back(text->GetText(), letters);
      }
    }
    EXPECT_GT(framesWithHero, 300) << "the hero was seen fighting";
    EXPECT_GT(numbersNearNames, 30) << "numbers rose by the heroes' names";
    EXPECT_GT(numbersNearHeroes, 30) << "numbers rose around the heroes";
  });
}

// The void creatures that the own side is fighting in the own lane: those within a guardian's reach of the
// own hero or of an own guardian.
std::vector<Rect> FoesInTheOwnFight() {
  const std::vector<Handle<UnitInfo>> own = OwnDefenders();
  std::vector<Rect> foes;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->faction != UnitFaction::Attacker || !unit->IsAlive() || !unit->hipShadow) continue;
    if (unit->currentLane != PrototypeLogic::PlayerMatchData()->LaneID()) continue;
    if (std::ranges::any_of(own, [&](const Handle<UnitInfo>& defender) {
          return defender->hipShadow &&
                 glm::distance(unit->hipShadow->Position(), defender->hipShadow->Position()) < 16;
        }))
      foes.push_back(UnitOnScreen(*unit));
  }
  return foes;
}

// Following the hero in a fight, the camera shows what it and the guardians fight, clear of the top bar, and
// the hero itself above the cards, on every screen shape.
TEST(OnScreenMatch, TheHerosViewShowsTheFightClearOfTheTopBarAndTheHeroAboveTheCards) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    const Handle<CameraFSM> camera = FindComponent<CameraFSM>();
    const Rect top = TopBarBand(screen);
    const Rect whole{{0, 0}, Vec2(screen)};
    int framesWithFoes = 0;
    int foesUnderTheBar = 0;
    int framesWithTheHeroUnderTheCards = 0;
    int framesFollowing = 0;
    double followingSince = 0;
    // The first waves, whose fights grow, while the hero stands.
    for (int wave = 0; wave < 3; ++wave) {
      WaitForCombat(player, 120);
      for (int frame = 0; frame < 3600 && MatchContext::Current().phase == MatchPhase::Combat;
           ++frame, player.Frames()) {
        if (camera->CurrentNodeId() != CameraState::HeroCombat) {
          followingSince = Time::Now();
          continue;
        }
        ++framesFollowing;
        // The view comes down from the build view onto the hero as the fight begins.
        const bool isSettled = Time::Now() > followingSince + 1.5;
        if (const std::optional<Rect> hero = isSettled ? OwnHeroOnScreen() : std::nullopt) {
          const Rect cards = ScreenRectOf("Card Hand", "Hand");
          if (!hero->Intersection(cards).IsEmpty()) ++framesWithTheHeroUnderTheCards;
        }
        const std::vector<Rect> foes = FoesInTheOwnFight();
        if (foes.empty()) continue;
        ++framesWithFoes;
        for (const Rect& foe : foes) {
          if (!foe.Intersection(top).IsEmpty() || !(whole.Intersection(foe) == foe)) ++foesUnderTheBar;
        }
      }
    }
    EXPECT_GT(framesWithFoes, 120) << "the fight was followed";
    EXPECT_EQ(foesUnderTheBar, 0) << "a foe in the fight under the top bar or off the screen";
    EXPECT_LT(framesWithTheHeroUnderTheCards, framesFollowing / 20) << "the hero under the cards";
  }
}

// The own guardians meet the wave a long run up the lane from a hero who stays on the grid: that fight, the
// creatures standing in it and the bars over them, shows under the top bar once the camera follows the hero,
// on every screen.
TEST(OnScreenMatch, TheFightWellAheadOfTheHeroShowsUnderTheTopBarInCombat) {
  constexpr float kFightAhead = 26;
  // A void creature's height with the bar over it.
  constexpr float kCreatureWithItsBar = 3;
  InTheFirstCombatOnEveryScreen([](glm::ivec2 screen, PlayerDriver& player) {
    player.WaitUntil(
        "the camera follows the hero",
        [] { return FindComponent<CameraFSM>()->CurrentNodeId() == CameraState::HeroCombat; }, 10);
    player.Wait(2);
    const std::vector<Handle<UnitInfo>> own = OwnDefenders();
    const auto hero = std::ranges::find_if(own, [](const auto& unit) { return unit->IsHero(); });
    ASSERT_NE(hero, own.end());
    const GameObject& camera = Camera::Main()->Host();
    const Vec3 upTheLane = Normalized(Vec3(camera.Forward().x, 0, camera.Forward().z));
    const Vec3 fight = (*hero)->hipShadow->Position() + upTheLane * kFightAhead;
    const Rect top = TopBarBand(screen);
    for (const Vec3& point : {fight, fight + Vec3(0, kCreatureWithItsBar, 0)}) {
      const Vec2 shown(Camera::Main()->WorldToScreenPoint(point));
      EXPECT_LT(shown.y, top.min.y) << "the fight at " << point.y << " lies under the top bar "
                                    << Describe(top);
    }
  });
}

// From the wave's start, as the view looks up the lane and comes down behind the hero, a hero placed in an
// outer column of the grid stays in sight, clear of the stick and the plasma on one side and the hero's
// buttons on the other, and above the cards, which stay whole on the screen to be tapped.
TEST(OnScreenMatch, AsTheFightStartsAHeroInAnOuterColumnStaysInSightAndOffTheControlsAndTheCards) {
  for (const glm::ivec2& screen : kScreenShapes) {
    for (const bool isLeft : {true, false}) {
      SCOPED_TRACE(fmt::format("{}x{}, {} column", screen.x, screen.y, isLeft ? "left" : "right"));
      ShownMatch shown(0, 2, {}, screen);
      PlayerDriver& player = shown.player;
      WaitForTheIntro(player);
      // The lane runs along the world's forward axis, so its columns are told apart by x.
      std::vector<Vec3> dots = ShownConstructionDots();
      std::ranges::sort(dots, [isLeft](Vec3 a, Vec3 b) { return isLeft ? a.x < b.x : a.x > b.x; });
      dots.resize(1);
      player.ClickAt(player.PointOf(dots.front()));
      player.WaitUntil("the hero stands on the grid", HasOwnHero);
      WaitForCombat(player);
      const Rect whole{{0, 0}, Vec2(screen)};
      std::map<std::string, int> framesCovered;
      int framesOffScreen = 0;
      int framesCardsCut = 0;
      const double start = Time::Now();
      for (; Time::Now() < start + 8 && MatchContext::Current().phase == MatchPhase::Combat;
           player.Frames()) {
        const std::vector<Handle<UnitInfo>> own = OwnDefenders();
        const auto hero = std::ranges::find_if(own, [](const auto& unit) { return unit->IsHero(); });
        ASSERT_NE(hero, own.end());
        const Rect body = UnitOnScreen(**hero);
        if (!(whole.Intersection(body) == body)) ++framesOffScreen;
        for (const char* control :
             {"Movement Stick", "Plasma Bar/Charges", "Card Hand/Hand", "Hero Panel/Attack",
              "Hero Panel/Skill 1", "Hero Panel/Skill 2", "Hero Panel/Portrait"}) {
          if (player.Sees(control) &&
              !body.Intersection(player.WaitFor(control).GetComponent<RectTransform>()->ScreenRect())
                   .IsEmpty())
            ++framesCovered[control];
        }
        const Rect cards = ScreenRectOf("Card Hand", "Hand");
        if (!(whole.Intersection(cards) == cards)) ++framesCardsCut;
      }
      EXPECT_EQ(framesOffScreen, 0) << "frames with the hero off the screen";
      EXPECT_THAT(framesCovered, testing::IsEmpty()) << "frames with the hero under a control";
      EXPECT_EQ(framesCardsCut, 0) << "frames with the cards off the bottom of the screen";
    }
  }
}

// With the hero in the front row and a ranged guardian in the back row behind it, the hero's view keeps that
// guardian in sight above the stick, the plasma, the cards and the hero's buttons while the two fight, on
// every screen.
TEST(OnScreenMatch, AGuardianInTheBackRowBehindTheFightingHeroStaysClearOfTheControls) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    WaitForTheIntro(player);
    // The lane runs up the world's forward axis.
    std::vector<Vec3> dots = ShownConstructionDots();
    std::ranges::sort(dots, [](Vec3 a, Vec3 b) { return a.z > b.z; });
    player.ClickAt(player.PointOf(dots.front()));
    player.WaitUntil("the hero stands in the front row", HasOwnHero);
    player.Click("Guardian Picker/Slot 3/Picture");  // the long-range one, which the back rows take
    player.Frames(2);
    ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
    player.Click("Confirm Placement");
    player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
    WaitForCombat(player);
    const Handle<UnitInfo> guardian = OwnGuardian();
    const Handle<UnitInfo> hero = OwnHero();
    ASSERT_LT(guardian->Position().z, hero->Position().z - 3) << "the guardian stands behind the hero";
    const CameraFSM& fsm = *FindComponent<CameraFSM>();
    int framesFollowing = 0;
    std::map<std::string, int> framesCovered;
    double followingSince = Time::Now();
    for (int frame = 0; frame < 1800 && MatchContext::Current().phase == MatchPhase::Combat;
         ++frame, player.Frames()) {
      if (fsm.CurrentNodeId() != CameraState::HeroCombat || !hero->IsAlive() || !guardian->IsAlive()) {
        followingSince = Time::Now();
        continue;
      }
      // The view comes down from the build view onto the hero as the fight begins.
      if (Time::Now() < followingSince + 1.5) continue;
      ++framesFollowing;
      const Rect body = UnitOnScreen(*guardian);
      if (body.min.y < 0) ++framesCovered["the screen's bottom"];
      for (const char* control : {"Movement Stick", "Plasma Bar/Charges", "Card Hand/Hand",
                                  "Hero Panel/Attack", "Hero Panel/Skill 1", "Hero Panel/Skill 2"}) {
        if (player.Sees(control) &&
            !body.Intersection(player.WaitFor(control).GetComponent<RectTransform>()->ScreenRect()).IsEmpty())
          ++framesCovered[control];
      }
    }
    EXPECT_GT(framesFollowing, 200) << "the hero was followed in its fight";
    for (const auto& [control, frames] : framesCovered)
      EXPECT_LT(frames, framesFollowing / 20) << "frames with the guardian under " << control;
  }
}

// With the hero and one guardian, a second into aiming the first card once the hero's side meets the void;
// the hero first walks that long up the lane with the stick, ahead of its guardian.
void AimTheFirstCardInTheThickOfTheFight(PlayerDriver& player, double secondsWalked = 0, int card = 1) {
  PlaceHeroAndOneGuardian(player);
  WaitForCombat(player);
  if (secondsWalked > 0) {
    const Vec2 stick = player.PointOf("Movement Stick");
    player.Press(kMousePointer, stick);
    for (int step = 1; step <= 10; ++step) {
      player.Move(kMousePointer, stick + Vec2(0, -step * 6));
      player.Frames();
    }
    player.Wait(secondsWalked);
    player.Release(kMousePointer);
  }
  WaitForTheFirstCardsPlasma(player, card);
  player.WaitUntil("the hero's side meets the void", [] { return FoesInTheOwnFight().size() >= 3; }, 30);
  player.Click(fmt::format("Card Hand/Card {}", card));
  ASSERT_EQ(FindComponent<CameraFSM>()->CurrentNodeId(), CameraState::CardPlacement);
  player.Wait(1);
}

// A card picked in the thick of the fight raises the hand and turns the view for aiming: the hero and the
// creatures it fights stay above the raised cards and under the top bar, to be aimed at, on every screen.
TEST(OnScreenMatch, WhileACardIsAimedTheHeroAndItsFightStayClearOfTheRaisedCardsAndTheTopBar) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    AimTheFirstCardInTheThickOfTheFight(player);
    const CameraFSM& fsm = *FindComponent<CameraFSM>();
    const Rect top = TopBarBand(screen);
    int framesAiming = 0;
    int framesCovered = 0;
    for (int frame = 0; frame < 120 && fsm.CurrentNodeId() == CameraState::CardPlacement;
         ++frame, player.Frames()) {
      const Handle<UnitInfo> hero = OwnHero();
      if (!hero || !hero->IsAlive()) break;
      ++framesAiming;
      std::vector<Rect> shown = FoesInTheOwnFight();
      shown.push_back(UnitOnScreen(*hero));
      bool isCovered = false;
      for (const Rect& body : shown) {
        isCovered = isCovered || !body.Intersection(top).IsEmpty();
        for (const char* card : {"Hand/Card 1/Body", "Hand/Card 2/Body", "Hand/Card 3/Body"})
          isCovered = isCovered || !body.Intersection(ScreenRectOf("Card Hand", card)).IsEmpty();
      }
      framesCovered += isCovered;
    }
    EXPECT_GT(framesAiming, 60) << "the card was aimed";
    EXPECT_LT(framesCovered, framesAiming / 10)
        << "frames with the hero or its fight under the cards or the bar";
  }
}

// A card raised while the wave still comes down the lane, before it meets the guardians, is aimed at the
// wave's front: its creatures, their bars too, stand whole on the screen under the top bar, on every screen.
TEST(OnScreenMatch, ACardRaisedAsTheWaveComesDownShowsTheWavesFrontUnderTheTopBar) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    WaitForCombat(player);
    player.WaitUntil("the void is on the lane",
                     [] { return LaneUtility::HowManyVoidLeftOnLane(0, false) > 0; });
    {
      const World::Scope server(shown.match.Server());
      FindComponent<NetworkGameServer>()->GetPlayer(0)->IncrementPlasma(10);
    }
    WaitForTheFirstCardsPlasma(player);
    ASSERT_TRUE(FoesInTheOwnFight().empty()) << "the wave has met the guardians";
    player.Click("Card Hand/Card 1");
    const CameraFSM& fsm = *FindComponent<CameraFSM>();
    ASSERT_EQ(fsm.CurrentNodeId(), CameraState::CardPlacement);
    player.Wait(1);
    const Rect top = TopBarBand(screen);
    const Rect whole{{0, 0}, Vec2(screen)};
    int framesAiming = 0;
    int framesHidden = 0;
    for (int frame = 0; frame < 90 && FoesInTheOwnFight().empty(); ++frame, player.Frames()) {
      const Handle<UnitInfo> hero = OwnHero();
      if (fsm.CurrentNodeId() != CameraState::CardPlacement || !hero) break;
      // The creature nearest the hero, and those around it.
      std::vector<Handle<UnitInfo>> wave;
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        if (unit->faction == UnitFaction::Attacker && unit->IsAlive() && unit->hipShadow &&
            unit->currentLane == 0)
          wave.push_back(unit);
      }
      if (wave.empty()) break;
      const auto distance = [&](const Handle<UnitInfo>& unit) {
        return glm::distance(unit->hipShadow->Position(), hero->hipShadow->Position());
      };
      const Vec3 front = (*std::ranges::min_element(wave, {}, distance))->hipShadow->Position();
      ++framesAiming;
      framesHidden += std::ranges::any_of(wave, [&](const Handle<UnitInfo>& unit) {
        if (glm::distance(unit->hipShadow->Position(), front) > 6) return false;
        const Rect body = UnitOnScreen(*unit);
        return !body.Intersection(top).IsEmpty() || !(whole.Intersection(body) == body);
      });
    }
    EXPECT_GT(framesAiming, 20) << "the card was aimed at the coming wave";
    EXPECT_EQ(framesHidden, 0) << "frames with the wave's front under the top bar or off the screen";
  }
}

// A card played on the fight hands the view back to the hero's: on the way there the fight, its bars and the
// hero's stay under the top bar, frame by frame, on every screen and however fast the screen is drawn, with
// the hero on the grid or gone up the lane into the fight, where the hero's view comes down the most from the
// card's, and whether or not the card's blow shakes the view as it comes down.
TEST(OnScreenMatch, AsACardLandsTheViewGoesBackToTheHeroWithTheFightUnderTheTopBar) {
  // In the hand that the match deals: a fire that does not shake the view, and a shockwave that does.
  for (const int card : {1, 2}) {
    for (const auto [slowness, secondsWalked] : {std::pair{1, 0.0}, {3, 0.0}, {1, 2.5}, {3, 2.5}}) {
      for (const glm::ivec2& screen : kScreenShapes) {
        SCOPED_TRACE(fmt::format("card {}, {}x{}, {} frames a second, the hero walked up the lane for {} s",
                                 card, screen.x, screen.y, 30 / slowness, secondsWalked));
        ShownMatch shown(0, 2, {}, screen);
        PlayerDriver& player = shown.player;
        AimTheFirstCardInTheThickOfTheFight(player, secondsWalked, card);
        if (card == 2)
          ASSERT_THAT(player.TextOf("Card Hand/Card 2/Body/Description"), testing::HasSubstr("throws them"));
        const CameraFSM& fsm = *FindComponent<CameraFSM>();
        const std::optional<Vec2> creature = AttackerInView(player, 0);
        ASSERT_TRUE(creature) << "no creature of the fight in the view";
        player.ClickAt(*creature);
        const Rect top = TopBarBand(screen);
        int framesBack = 0;
        int framesCovered = 0;
        int firstCovered = -1;
        for (int frame = 0; frame < 75 / slowness; ++frame, StepTheScreenSlowly(shown, slowness)) {
          const Handle<UnitInfo> hero = OwnHero();
          if (!hero || !hero->IsAlive()) break;
          if (fsm.CurrentNodeId() != CameraState::HeroCombat) continue;
          ++framesBack;
          std::vector<Rect> shown = FoesInTheOwnFight();
          for (const Handle<UnitInfo>& unit : OwnDefenders()) shown.push_back(UnitOnScreen(*unit));
          const bool isCovered =
              std::ranges::any_of(shown, [&](const Rect& body) { return !body.Intersection(top).IsEmpty(); });
          if (isCovered && framesCovered++ == 0) firstCovered = frame;
        }
        EXPECT_GT(framesBack, 45 / slowness) << "the view went back to the hero";
        EXPECT_EQ(framesCovered, 0) << "frames with the fight or the own side under the top bar, from frame "
                                    << firstCovered;
      }
    }
  }
}

// The plates of the heroes that a fight brings together, the own one's, the bar with the name, and each
// other's, as the screen shows them.
std::vector<std::pair<std::string, Rect>> HeroPlatesOnScreen() {
  const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
  std::vector<std::pair<std::string, Rect>> plates;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    const Handle<HealthBarView> bar = unit->IsHero() ? bars->BarOf(*unit) : nullptr;
    if (bar && bar->Alpha() > 0)
      plates.emplace_back(fmt::format("lane {}", unit->CreatorLaneID()), BarOnScreen(*bar));
  }
  return plates;
}

// Both enemy heroes of a 2 vs 2 come to the own lane: one at the own hero's side, the other far up the lane.
// Each plate reads on its own, none under another or under the top bar, on every screen.
TEST(OnScreenMatch, TheHeroesThatMeetOnALaneEachKeepAPlateThatReadsClearOfTheOthersAndOfTheTopBar) {
  for (const glm::ivec2& screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 4, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    WaitForCombat(player);
    player.Wait(3);
    {
      const World::Scope scope(shown.match.Server());
      const Handle<HeroicUnitController> own = ServerHero(0);
      ASSERT_TRUE(own);
      const Vec3 at = own->Unit().Position();
      const Vec3 bastion = LaneUtility::Get(0)->BastionPoint->Position();
      const Vec3 upTheLane = glm::normalize(Vec3(at.x - bastion.x, 0, at.z - bastion.z));
      const Vec3 across = glm::cross(kUp, upTheLane);
      for (const auto& [enemy, to] :
           {std::pair{LaneId{1}, at + across * 1.5f}, {LaneId{3}, at + upTheLane * 30.0f}}) {
        const Handle<HeroicUnitController> hero = ServerHero(enemy);
        ASSERT_TRUE(hero) << "lane " << enemy;
        hero->GetComponent<UnitTeleporter>()->TeleportRequestFromClient(0, to);
      }
    }
    // The wave's tier badge hangs below the bar, under the countdown.
    const std::array<std::pair<const char*, Rect>, 2> top = {
        std::pair{"the top bar", ScreenRectOf("Tug Of War", "Bar")},
        std::pair{"the tier badge", ScreenRectOf("Tug Of War", "Bar/Tiers")}};
    int framesWithThree = 0;
    for (int frame = 0; frame < 600; ++frame, player.Frames()) {
      const std::vector<std::pair<std::string, Rect>> plates = HeroPlatesOnScreen();
      framesWithThree += plates.size() >= 3 ? 1 : 0;
      for (std::size_t a = 0; a < plates.size(); ++a) {
        for (const auto& [name, piece] : top) {
          ASSERT_TRUE(plates[a].second.Intersection(piece).IsEmpty())
              << "frame " << frame << ": the plate of " << plates[a].first << " "
              << Describe(plates[a].second) << " under " << name << " " << Describe(piece);
        }
        for (std::size_t b = a + 1; b < plates.size(); ++b) {
          ASSERT_TRUE(plates[a].second.Intersection(plates[b].second).IsEmpty())
              << "frame " << frame << ": the plate of " << plates[a].first << " "
              << Describe(plates[a].second) << " on that of " << plates[b].first << " "
              << Describe(plates[b].second);
        }
      }
    }
    EXPECT_GT(framesWithThree, 60) << "the three heroes were seen together";
  }
}

// A rival hero comes down the lane past the own hero, to where the cards stand between it and the camera: its
// plate reads over the cards, never on them.
TEST(OnScreenMatch, ARivalHerosPlateStaysOffTheCardsWhileItWalksUnderThem) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    WaitForCombat(player);
    player.Wait(2);
    ASSERT_TRUE(player.Sees("Card Hand/Hand"));
    const Rect cards = ScreenRectOf("Card Hand", "Hand");
    float ground = 0;
    {
      const World::Scope scope(shown.match.Server());
      ASSERT_TRUE(ServerHero(0));
      ground = ServerHero(0)->Unit().Position().y;
    }
    // Low behind the cards, so that its plate over its head is behind them too.
    const Ray ray = Camera::Main()->ScreenPointToRay({cards.Center().x, cards.min.y + 0.2f * cards.Size().y});
    ASSERT_LT(ray.direction.y, 0);
    const Vec3 under = ray.At((ground - ray.origin.y) / ray.direction.y);
    {
      const World::Scope scope(shown.match.Server());
      const Handle<HeroicUnitController> rival = ServerHero(1);
      ASSERT_TRUE(rival);
      rival->GetComponent<UnitTeleporter>()->TeleportRequestFromClient(0, under);
    }
    const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
    int framesWithTheRival = 0;
    Rect handBefore = cards;
    for (int frame = 0; frame < 240; ++frame) {
      player.Frames();
      // The hand slides away and back as the view follows the hero; it is read where it rests.
      const Rect hand = ScreenRectOf("Card Hand", "Hand");
      if (!(std::exchange(handBefore, hand) == hand)) continue;
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        const Handle<HealthBarView> bar = unit->IsHero() ? bars->BarOf(*unit) : nullptr;
        if (!bar || bar->Alpha() <= 0 || unit->CreatorLaneID() != 1) continue;
        ++framesWithTheRival;
        const Rect plate = BarOnScreen(*bar);
        ASSERT_TRUE(plate.Intersection(hand).IsEmpty())
            << "frame " << frame << ": the plate of lane " << static_cast<int>(unit->CreatorLaneID()) << " "
            << Describe(plate) << " on the cards " << Describe(hand);
      }
    }
    EXPECT_GT(framesWithTheRival, 60) << "the rival's plate showed";
  }
}

// A hero of a long name behind a full front row of guardians walks through their row into wave after wave,
// the later ones crowding round it: on every screen, whatever bar shows reads clear of its plate, which
// stays over its head. The names are laid out with the fonts that the screen draws with.
TEST(OnScreenMatch, TheOwnHerosPlateOfALongNameReadsClearOfEveryBarThroughItsRowAndTheCrowdsAroundIt) {
  const std::string longName = "WandererOfTheVoid";
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, [] { Fonts::Measure(); }, screen);
    PlayerDriver& player = shown.player;
    BuildAtTheFrontOfEachColumn(shown);
    if (HasFailure()) return;
    const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
    const Rect view({0, 0}, Vec2(Screen::Size()));
    int checked = 0;
    int crowded = 0;
    const HealthBarView* named = nullptr;
    for (int wave = 0; wave < 5; ++wave) {
      WaitForCombat(player, 120);
      named = nullptr;
      for (int frame = 0; MatchContext::Current().phase == MatchPhase::Combat; ++frame, player.Frames()) {
        // A hero brought back after a fall may be a new figure, and each combat gives it a new bar.
        const Handle<UnitInfo> hero = OwnHero();
        const Handle<HealthBarView> own = hero ? bars->BarOf(*hero) : nullptr;
        if (!own || own->Alpha() <= 0 || !view.Contains(UnitOnScreen(*hero).Center())) continue;
        // As the server names the player's hero.
        if (std::exchange(named, own.Get()) != own.Get()) {
          hero->Hero()->HeroNameReceived.Raise(*hero, longName);
          continue;
        }
        ++checked;
        const Rect plate = BarOnScreen(*own);
        int shownBars = 0;
        for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
          const Handle<HealthBarView> bar = unit->IsHero() ? nullptr : bars->BarOf(*unit);
          if (!bar || bar->Alpha() <= 0) continue;
          ++shownBars;
          ASSERT_TRUE(plate.Intersection(BarOnScreen(*bar)).IsEmpty())
              << "wave " << wave + 1 << ", frame " << frame << ": the plate " << Describe(plate)
              << " on the bar of " << unit->assetID << " " << Describe(BarOnScreen(*bar));
        }
        crowded += shownBars >= 10 ? 1 : 0;
        // Its place over the head, which it may leave upwards but never downwards, onto the head; a blow's
        // shake of the view moves the picture under the bars for a moment.
        if (Shake::Instance() && Shake::Instance()->GetShakeState()) continue;
        const Vec3 over =
            hero->hipShadow->Position() + kUp * (hero->GetUnitHeight() + hero->healthBarYOffset);
        const float place = Camera::Main()->WorldToScreenPoint(over).y;
        ASSERT_GE(own->Rect().ScreenRect().Center().y, place - 1)
            << "wave " << wave + 1 << ", frame " << frame << ": the plate " << Describe(plate)
            << " sank onto its hero's head, under " << place;
      }
      WaitForTheNextBuildPhase(player);
    }
    EXPECT_GT(checked, 1000) << "frames with the hero's plate in sight";
    EXPECT_GT(crowded, 100) << "frames with ten bars or more about";
  }
}

// The killer's name and the fallen's in a kill notice, the latter beside the verb or on a line of its own.
std::vector<Handle<Text>> NamesInNotice(const GameObject& notice) {
  std::vector<Handle<Text>> names;
  for (const char* part : {"Words/Killer", "Words/Line/Victim", "Words/Victim"}) {
    if (const Handle<GameObject> name = notice.FindChild(part)) names.push_back(name->GetComponent<Text>());
  }
  return names;
}

// Each kill notice says who fell to whom in words that are read whole, the forces' names among them, in
// either language, on every screen; a wider one gives the feed more room.
TEST(OnScreenMatch, EveryKillNoticeShowsTheWholeNameOfTheKillerAndOfTheFallen) {
  InTheFirstCombatOnEveryScreen(
      [](glm::ivec2, PlayerDriver& player) {
        player.Wait(2);
        const LaneId own = PrototypeLogic::PlayerMatchData()->LaneID();
        ShowThreeKillNotices();
        HeroDeathFeedbackSpawner::Activate({.victim = own, .eventLane = own, .killedByVoid = true});
        player.Frames(20);
        const Handle<GameObject> feed = FindObject("Kill Feed");
        int names = 0;
        for (int i = 0; i < feed->ChildCount(); ++i) {
          const GameObject& notice = feed->Child(i);
          if (!notice.IsActive()) continue;
          for (const Handle<Text>& text : NamesInNotice(notice)) {
            ++names;
            EXPECT_FALSE(text->Block(text->GetComponent<RectTransform>()->ActualSize()).isCut)
                << "notice " << i << ": \"" << text->GetText() << "\" cut";
          }
        }
        // The oldest give way to the newest.
        EXPECT_GE(names, 4) << "the newest notices showed";
      },
      {"English", "Spanish"});
}

// News of fallen heroes comes all through a fight, as the fight's bars gather at the side of the lane: a
// rival hero stands at the own hero's right, a little up the lane. The notices keep high at the right, under
// the gold, and leave every bar of the lane in sight; when a hero arrives they make room for its banner.
// Whether a line of the text ends inside a word.
bool BreaksAWord(const TextBlock& block) {
  for (std::size_t i = 1; i < block.glyphs.size(); ++i) {
    const PlacedGlyph& before = block.glyphs[i - 1];
    if (block.glyphs[i].position.y != before.position.y && before.character != U' ' &&
        before.character != U'\n')
      return true;
  }
  return false;
}

// The widest name that the bots' generator makes: a word of each list and a number, up to its length.
std::string TheWidestBotName() {
  const Value& made = Assets::Document("content/bot_generator").At("BotGenerator");
  const TextStyle style{.size = 100};
  std::string widest;
  float width = 0;
  for (const Value& adjective : made.At("adjectives").Items()) {
    for (const Value& noun : made.At("nouns").Items()) {
      const std::string name = (adjective.AsString() + noun.AsString() + "8888").substr(0, 20);
      const float measured = LayOutText(name, style, Vec2(std::numeric_limits<float>::infinity())).size.x;
      if (measured > width) std::tie(widest, width) = std::pair{name, measured};
    }
  }
  return widest;
}

// A long name of one word, as players and bots may have, reads whole in the lane map all match long, at the
// size of the other names, and stays one word in the kill feed. The text is measured with the fonts that
// the screen draws with.
TEST(OnScreenMatch, ALongNameOfOneWordReadsWholeInTheLaneMapAndUnbrokenInTheKillFeed) {
  for (const std::string language : {"English", "Spanish"}) {
    for (const glm::ivec2& screen : kScreenShapes) {
      SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
      ShownMatch shown(0, 2, [] { Fonts::Measure(); }, screen, language);
      const std::string longName = TheWidestBotName();
      SCOPED_TRACE(longName);
      PlayerDriver& player = shown.player;
      ASSERT_TRUE(PlaceHero(player));
      WaitForCombat(player);
      // The match settings of the shown seat hold its own lane alone.
      const LaneId own = PrototypeLogic::PlayerMatchData()->LaneID();
      for (PlayerLoadoutData& seat : Service::MatchSettings()->PlayersInMatch)
        if (seat.laneID == own) seat.DisplayName = longName;
      // As the lane map names the lanes when the match starts.
      const Handle<Text> slot =
          FindObject("Lane Map")->FindChild("Enemies/Slot 3/Name")->GetComponent<Text>();
      slot->SetText(longName);
      const LaneId enemy = LaneUtility::GetEnemyLaneId(own);
      const Handle<GameObject> feed = FindObject("Kill Feed");
      // The long name's notices, as killer and as the fallen, each while it is the newest: a taller notice
      // may send the older one away early.
      int names = 0;
      const auto checkFeed = [&] {
        for (int i = 0; i < feed->ChildCount(); ++i) {
          const GameObject& notice = feed->Child(i);
          if (!notice.IsActive()) continue;
          for (const Handle<Text>& text : NamesInNotice(notice)) {
            if (text->GetText() != longName) continue;
            ++names;
            const TextBlock block = text->Block(RectTransform::Of(text->Host()).ActualSize());
            EXPECT_FALSE(block.isCut) << "notice " << i << ": cut";
            EXPECT_FALSE(BreaksAWord(block)) << "notice " << i << ": the name broken over two lines";
            // As large as the verb, which never shrinks.
            const Handle<Text> verb = notice.FindChild("Words/Line/Defeated")->GetComponent<Text>();
            const TextBlock verbBlock = verb->Block(RectTransform::Of(verb->Host()).ActualSize());
            ASSERT_FALSE(block.glyphs.empty());
            ASSERT_FALSE(verbBlock.glyphs.empty());
            EXPECT_GE(block.glyphs[0].size, verbBlock.glyphs[0].size * 0.95f)
                << "notice " << i << ": the name drawn smaller than \"" << verb->GetText() << "\"";
          }
        }
      };
      HeroDeathFeedbackSpawner::Activate({.killer = own, .victim = enemy, .eventLane = own});
      player.Frames(20);
      checkFeed();
      HeroDeathFeedbackSpawner::Activate({.killer = enemy, .victim = own, .eventLane = own});
      player.Frames(20);
      checkFeed();
      const TextBlock inMap = slot->Block(RectTransform::Of(slot->Host()).ActualSize());
      EXPECT_FALSE(inMap.isCut) << "cut in the lane map";
      const Handle<Text> other =
          FindObject("Lane Map")->FindChild("Allies/Slot 0/Name")->GetComponent<Text>();
      const TextBlock shortName = other->Block(RectTransform::Of(other->Host()).ActualSize());
      ASSERT_FALSE(inMap.glyphs.empty());
      ASSERT_FALSE(shortName.glyphs.empty());
      EXPECT_GE(inMap.glyphs[0].size, shortName.glyphs[0].size * 0.9f)
          << "drawn smaller than \"" << other->GetText() << "\" beside it";
      EXPECT_GE(names, 2) << "the long name shows in the feed, as killer and as the fallen";
    }
  }
}

TEST(OnScreenMatch, TheKillNoticesLeaveTheBarsOfTheFightAndAHerosArrivalInSight) {
  for (const std::string language : {"English", "Spanish"}) {
    for (const glm::ivec2& screen : kScreenShapes) {
      SCOPED_TRACE(fmt::format("{}x{} in {}", screen.x, screen.y, language));
      ShownMatch shown(0, 2, {}, screen, language);
      PlayerDriver& player = shown.player;
      ASSERT_TRUE(PlaceHero(player));
      WaitForCombat(player);
      player.Wait(2);
      Vec3 at;
      Vec3 upTheLane;
      {
        const World::Scope scope(shown.match.Server());
        ASSERT_TRUE(ServerHero(0));
        at = ServerHero(0)->Unit().Position();
        const Vec3 bastion = LaneUtility::Get(0)->BastionPoint->Position();
        upTheLane = glm::normalize(Vec3(at.x - bastion.x, 0, at.z - bastion.z));
      }
      const Vec3 across = glm::cross(kUp, upTheLane);
      const float rightward = Camera::Main()->WorldToScreenPoint(at + across).x -
                              Camera::Main()->WorldToScreenPoint(at - across).x;
      const Vec3 to = at + across * (rightward > 0 ? 5.0f : -5.0f) + upTheLane * 7.0f;
      {
        const World::Scope scope(shown.match.Server());
        const Handle<HeroicUnitController> rival = ServerHero(1);
        ASSERT_TRUE(rival);
        rival->GetComponent<UnitTeleporter>()->TeleportRequestFromClient(0, to);
      }
      const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
      const Handle<GameObject> feed = FindObject("Kill Feed");
      int framesWithNotices = 0;
      for (int round = 0; round < 4 && MatchContext::Current().phase == MatchPhase::Combat; ++round) {
        ShowThreeKillNotices();
        if (round == 2) HeroArrivalFeedback::Activate("Ada", TEAM_ID::TeamB);
        for (int frame = 0; frame < 200; ++frame) {
          player.Frames();
          std::vector<Rect> covered;
          bars->AddShownPlates(covered);
          const Handle<GameObject> arrival = FindObject("Notices")->FindChild("Hero Arrival");
          if (arrival->IsActive() && arrival->GetComponent<CanvasGroup>()->alpha > 0.05f)
            covered.push_back(arrival->GetComponent<RectTransform>()->ScreenRect());
          // The feed as a whole may give way.
          if (feed->GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
          for (int i = 0; i < feed->ChildCount(); ++i) {
            const GameObject& notice = feed->Child(i);
            if (!notice.IsActive() || notice.GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
            ++framesWithNotices;
            const Rect place = notice.GetComponent<RectTransform>()->ScreenRect();
            for (const Rect& other : covered) {
              ASSERT_TRUE(place.Intersection(other).IsEmpty())
                  << "round " << round << ", frame " << frame << ": kill notice " << i << " "
                  << Describe(place) << " over " << Describe(other);
            }
          }
        }
      }
      EXPECT_GT(framesWithNotices, 300) << "the notices were shown";
    }
  }
}

// Each lane's word on its wave comes as the lane is decided and goes a few seconds later, never over a hero
// or its plate, while the fight goes on in the other lane: both lanes of a duel are held early in the first
// fight.
TEST(OnScreenMatch, ALanesBannerGoesAfterAFewSecondsAndNeverStandsOnAHero) {
  InTheFirstCombatOnEveryScreen(
      [](glm::ivec2, PlayerDriver& player) {
        player.Wait(2);
        const Handle<LaneSwitchingView> lanes = FindComponent<LaneSwitchingView>();
        lanes->LaneWon(0, true);
        lanes->LaneWon(1, false);
        const Handle<GameObject> banners = FindObject("Lane Banners");
        std::map<std::string, double> shownFor;
        int framesWithBanner = 0;
        for (double waited = 0; waited < 8 && MatchContext::Current().phase == MatchPhase::Combat;
             waited += Time::Delta()) {
          player.Frames();
          std::vector<std::pair<std::string, Rect>> heroes = HeroPlatesOnScreen();
          if (const std::optional<Rect> hero = OwnHeroOnScreen()) heroes.emplace_back("the own hero", *hero);
          for (const char* name : {"Ally Defended", "Enemy Defended"}) {
            const GameObject& banner = *banners->FindChild(name);
            if (!banner.IsActive() || banner.GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
            ++framesWithBanner;
            shownFor[name] += Time::Delta();
            const Rect place = banner.GetComponent<RectTransform>()->ScreenRect();
            for (const auto& [whose, hero] : heroes) {
              ASSERT_TRUE(place.Intersection(hero).IsEmpty())
                  << name << " " << Describe(place) << " over " << whose << " " << Describe(hero);
            }
          }
        }
        ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Combat) << "the fight went on";
        EXPECT_GT(framesWithBanner, 60) << "the lanes' banners were shown";
        for (const auto& [name, seconds] : shownFor) EXPECT_LT(seconds, 4.5) << name << " stood that long";
      },
      {"English", "Spanish"});
}

// The gold and plasma that the last wave brought show in the build phase clear of the grid and of the
// guardians that stand on it, and of what else the start of a build phase brings.
TEST(OnScreenMatch, TheBonusPopupsOfABuildPhaseLeaveTheGridAndItsGuardiansInSight) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    ASSERT_TRUE(PlaceHero(player));
    // A guardian on the grid's top left, the cell nearest the pop-ups' place in a fight.
    player.Click("Guardian Picker/Slot 1/Picture");
    player.Frames(2);
    std::vector<Vec2> dots;
    for (const Vec3& dot : ShownConstructionDots()) dots.push_back(player.PointOf(dot));
    ASSERT_FALSE(dots.empty());
    player.ClickAt(*std::ranges::max_element(dots, {}, [](Vec2 dot) { return dot.y - dot.x; }));
    player.WaitFor("Confirm Placement");
    player.Click("Confirm Placement");
    player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
    WaitForCombat(player);
    WaitForTheNextBuildPhase(player);
    // The guardian picked for an upgrade: its buttons show at the right.
    const Handle<UnitInfo> guardian = OwnGuardian();
    ASSERT_TRUE(guardian);
    player.WaitUntil("the guardian is home", [&] {
      return TapUnit(player, *guardian) && player.Sees("Guardian Picker/Selection/Upgrade");
    });
    PrototypeLogic::Instance()->ReceivedEndOfWaveBonus.Raise(
        PlayerEndOfWaveBonuses{.aurumWaveCleared = 130, .plasmaWaveCleared = 4});
    const std::vector<Vec2> grid = GridOnScreen(player);
    std::map<std::string, int> framesShown;
    for (int frame = 0; frame < 120; ++frame, player.Frames()) {
      std::vector<Rect> guardians;
      for (const Handle<UnitInfo>& unit : OwnDefenders()) {
        if (unit->hipShadow) guardians.push_back(UnitOnScreen(*unit));
      }
      for (const char* popup : {"Gold Bonus", "Plasma Bonus"}) {
        const Handle<GameObject> shownPopup = FindObject("Bonus Popups")->FindChild(popup);
        if (shownPopup->GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
        ++framesShown[popup];
        const Rect place = shownPopup->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Rect({0, 0}, Vec2(screen)).Intersection(place) == place)
            << popup << " " << Describe(place);
        for (const Vec2& point : grid) {
          ASSERT_FALSE(place.Contains(point)) << "frame " << frame << ": " << popup << " " << Describe(place)
                                              << " over the grid at " << point.x << ", " << point.y;
        }
        for (const Rect& guardian : guardians) {
          ASSERT_TRUE(place.Intersection(guardian).IsEmpty())
              << "frame " << frame << ": " << popup << " " << Describe(place) << " over a guardian "
              << Describe(guardian);
        }
        for (const auto& [name, other] :
             {std::pair{"the gold", ScreenRectOf("Match Info", "Gold")},
              std::pair{"the top bar", ScreenRectOf("Tug Of War", "Bar")},
              std::pair{"the lane map", FindObject("Lane Map")->GetComponent<RectTransform>()->ScreenRect()},
              std::pair{"the hero's panel",
                        FindObject("Hero Panel")->GetComponent<RectTransform>()->ScreenRect()},
              std::pair{"the stick",
                        FindObject("Movement Stick")->GetComponent<RectTransform>()->ScreenRect()},
              std::pair{"Sell", ScreenRectOf("Guardian Picker", "Selection/Sell")},
              std::pair{"Upgrade", ScreenRectOf("Guardian Picker", "Selection/Upgrade")},
              std::pair{"the hero's new level", ScreenRectOf("Hero Panel", "Level Up")},
              std::pair{"the first skill's notice", ScreenRectOf("Hero Panel", "Skill 1/Upgrade")},
              std::pair{"the second skill's notice", ScreenRectOf("Hero Panel", "Skill 2/Upgrade")}}) {
          ASSERT_TRUE(place.Intersection(other).IsEmpty())
              << "frame " << frame << ": " << popup << " " << Describe(place) << " over " << name << " "
              << Describe(other);
        }
      }
    }
    EXPECT_GT(framesShown["Gold Bonus"], 30) << "the wave's gold was shown";
    EXPECT_GT(framesShown["Plasma Bonus"], 30) << "the wave's plasma was shown";
  }
}

// A guardian offered for sale, then a pick from the tray: the sale goes as the cells light, and neither of
// the placement's buttons stands where Sell stood, so a tap meant for one never does the other.
TEST(OnScreenMatch, APickFromTheTrayClosesTheSaleWhoseButtonNeverStandsWhereThePlacementsDo) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    player.WaitUntil("the guardian is offered for sale",
                     [&] { return TapUnit(player, *OwnGuardian()) && player.CanClick("Sell"); });
    const Rect sell = ScreenRectOf("Guardian Picker", "Selection/Sell");
    player.Click("Guardian Picker/Slot 2/Picture");
    player.Frames(2);
    ASSERT_FALSE(ShownConstructionDots().empty()) << "the pick lit its cells";
    EXPECT_FALSE(player.Sees("Guardian Picker/Selection")) << "the sale and upgrade still show";
    ASSERT_TRUE(TapDotsUntil(player, [&] { return player.CanClick("Confirm Placement"); }));
    for (const char* button : {"Placement/Cancel Placement", "Placement/Confirm Placement"}) {
      const Rect placement = ScreenRectOf("Guardian Picker", button);
      EXPECT_TRUE(placement.Intersection(sell).IsEmpty())
          << button << " " << Describe(placement) << " where Sell was " << Describe(sell);
    }
    player.Click("Cancel Placement");
    player.Frames(2);
    EXPECT_EQ(OwnGuardians(), 1);
  }
}

// The hero in the middle of its farthest row, and the first loadout guardian in the next cell behind it.
void PlaceHeroWithAGuardianBehind(PlayerDriver& player) {
  WaitForTheIntro(player);
  const auto onScreen = [&] {
    std::vector<std::pair<Vec2, Vec3>> dots;
    for (const Vec3& dot : ShownConstructionDots()) dots.emplace_back(player.PointOf(dot), dot);
    return dots;
  };
  std::vector<std::pair<Vec2, Vec3>> dots = onScreen();
  ASSERT_FALSE(dots.empty());
  const float farthest =
      std::ranges::max_element(dots, {}, [](const auto& dot) { return dot.first.y; })->first.y;
  const float middle = static_cast<float>(Screen::Width()) / 2;
  std::erase_if(dots, [&](const auto& dot) { return dot.first.y < farthest - 1; });
  const Vec2 heroCell = std::ranges::min_element(dots, {}, [&](const auto& dot) {
                          return std::abs(dot.first.x - middle);
                        })->first;
  player.ClickAt(heroCell);
  player.WaitUntil("the hero stands", HasOwnHero);
  player.WaitUntilGone("PlaceYourHeroText");
  player.Click("Guardian Picker/Slot 1/Picture");
  player.Frames(2);
  dots = onScreen();
  std::erase_if(dots, [&](const auto& dot) { return dot.first.y <= heroCell.y; });
  ASSERT_FALSE(dots.empty());
  const Vec2 behind = std::ranges::min_element(dots, {}, [&](const auto& dot) {
                        return glm::distance(dot.first, heroCell);
                      })->first;
  player.ClickAt(behind);
  player.WaitFor("Confirm Placement");
  player.Click("Confirm Placement");
  player.WaitUntil("the server builds the guardian", [] { return OwnGuardians() == 1; });
}

// The hero stands just in front of a guardian: a tap on the guardian's body where the hero is in front of it
// still offers that guardian, as the hero has nothing to offer.
TEST(OnScreenMatch, AGuardianBehindTheHeroIsOfferedByATapOnItsBodyOverTheHero) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  PlaceHeroWithAGuardianBehind(player);
  const Handle<UnitInfo> guardian = OwnGuardian();
  const Handle<UnitInfo> hero = OwnHero();
  player.WaitUntil("the guardian is home", [&] {
    return glm::distance(Flat(guardian->Position()), Flat(guardian->buildPhasePosition)) < 0.1f;
  });
  player.Wait(2);
  const Rect body = UnitOnScreen(*guardian);
  const Rect common = body.Intersection(UnitOnScreen(*hero));
  ASSERT_FALSE(common.IsEmpty()) << "the hero stands in front of the guardian";
  player.ClickAt(common.Center());
  player.Frames(3);
  EXPECT_TRUE(player.CanClick("Sell")) << "the tap on " << Describe(common) << " offered nothing";
  EXPECT_EQ(FindComponent<UnitConstructionManager>()->SelectedUnit().Get(), guardian.Get());
}

// Gold pop-ups that start in the last moments of a fight, as the break of the enemy's lane does, still play
// as the build phase opens with the word on the wave: each goes to its place for the build phase, off that
// word, which is drawn over the interface.
TEST(OnScreenMatch, AGoldPopupOfTheFightsLastMomentsMovesOffTheWordOnTheWaveAsTheBuildPhaseOpens) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2, PlayerDriver& player) {
    const Handle<BonusGoldPlasmaView> popups = FindComponent<BonusGoldPlasmaView>();
    // A lane's break, again and again until the fight ends, so that one is up as it does.
    player.WaitUntil(
        "the next build phase",
        [&] {
          if (!popups->IsPlayingGold()) PrototypeLogic::Instance()->ReceievedOpposingLaneDefeatBonus.Raise(5);
          return MatchContext::Current().phase == MatchPhase::Build;
        },
        300);
    int framesWithBoth = 0;
    for (int frame = 0; frame < 120; ++frame, player.Frames()) {
      const std::optional<Rect> banner = ShownWaveResultBanner();
      const Handle<GameObject> gold = FindObject("Bonus Popups")->FindChild("Gold Bonus");
      if (!banner || gold->GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
      ++framesWithBoth;
      const Rect place = gold->GetComponent<RectTransform>()->ScreenRect();
      ASSERT_TRUE(place.Intersection(*banner).IsEmpty())
          << "frame " << frame << ": the gold " << Describe(place) << " under the word on the wave "
          << Describe(*banner);
    }
    EXPECT_GT(framesWithBoth, 10) << "the gold was seen with the word on the wave";
  });
}

// The letters of a floating number as the screen shows them, or nothing while it is not shown.
std::optional<Rect> FloatingLetters(const WorldTextLabel& number) {
  const Handle<Text> text = number.GetComponent<Text>();
  if (text->color.a < 0.05f) return std::nullopt;
  const Handle<RectTransform> rect = number.GetComponent<RectTransform>();
  const Vec2 size = text->Block(rect->ActualSize()).size * Canvas::Scale();
  const Vec2 at = rect->ScreenRect().Center();
  return Rect{at - Vec2(size.x, size.y * 0.6f) / 2.0f, at + Vec2(size.x, size.y * 0.6f) / 2.0f};
}

// Where the screen shows a quad that faces the camera.
Rect QuadOnScreen(const Quad& quad) {
  const GameObject& view = Camera::Main()->Host();
  const Vec2 half = quad.size / 2.0f * quad.Host().WorldScale().y;
  const Vec3 at = quad.Host().Position();
  return ScreenBoxOf(
      {at + view.Right() * half.x + view.Up() * half.y, at - view.Right() * half.x - view.Up() * half.y});
}

// A card played far up the lane, right under the countdown: its picture rises over the cast, but stops under
// the top bar and the wave's tier badge instead of going behind them.
TEST(OnScreenMatch, ThePictureOfACardPlayedFarUpTheLaneStaysUnderTheTopBar) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2, PlayerDriver& player) {
    player.Wait(2);
    const Rect bar = ScreenRectOf("Tug Of War", "Bar");
    const Rect tiers = ScreenRectOf("Tug Of War", "Bar/Tiers");
    float ground = 0;
    for (const Handle<UnitInfo>& unit : OwnDefenders()) {
      if (unit->hipShadow) ground = unit->hipShadow->Position().y;
    }
    const Ray ray = Camera::Main()->ScreenPointToRay({tiers.Center().x, tiers.min.y - 8});
    ASSERT_LT(ray.direction.y, 0);
    const Vec3 cast = ray.At((ground - ray.origin.y) / ray.direction.y);
    const Handle<GameObject> marker = Instantiate(Template("match/feedback/card_cast"), {.position = cast});
    const Handle<Quad> card = marker->FindChild("Sign")->FindChild("Card")->GetComponent<Quad>();
    int frames = 0;
    // Until its timed end.
    for (int frame = 0; frame < 300; ++frame) {
      player.Frames();
      if (!card) break;
      if (!card->Host().IsActive() || card->Host().WorldScale().y < 0.5f) continue;
      ++frames;
      const Rect picture = QuadOnScreen(*card);
      for (const auto& [name, piece] : {std::pair{"the top bar", bar}, {"the tier badge", tiers}}) {
        ASSERT_TRUE(picture.Intersection(piece).IsEmpty())
            << "frame " << frame << ": the card's picture " << Describe(picture) << " under " << name << " "
            << Describe(piece);
      }
    }
    EXPECT_GT(frames, 30) << "the card's picture showed";
  });
}

// A card played on the hero or just before it: its picture rises over the cast and the hero, but never onto
// the hero's plate, whose name and bar it would hide.
TEST(OnScreenMatch, ThePictureOfACardPlayedOnTheHeroLeavesItsPlateInSight) {
  InTheFirstCombatOnEveryScreen([](glm::ivec2, PlayerDriver& player) {
    player.Wait(2);
    const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
    int frames = 0;
    for (const float nearer : {0.0f, 1.0f, 2.0f, 3.0f}) {
      SCOPED_TRACE(fmt::format("{} nearer the view", nearer));
      const Handle<UnitInfo> hero = OwnHero();
      ASSERT_TRUE(hero && hero->hipShadow);
      const Vec3 feet = hero->hipShadow->Position();
      Vec3 toView = Camera::Main()->Host().Position() - feet;
      toView = glm::normalize(Vec3(toView.x, 0, toView.z));
      const Handle<GameObject> marker =
          Instantiate(Template("match/feedback/card_cast"), {.position = feet + toView * nearer});
      const Handle<Quad> card = marker->FindChild("Sign")->FindChild("Card")->GetComponent<Quad>();
      for (int frame = 0; frame < 300; ++frame) {
        player.Frames();
        if (!card) break;
        const Handle<HealthBarView> plate = bars->BarOf(*hero);
        if (!card->Host().IsActive() || card->Host().WorldScale().y < 0.5f || !plate || plate->Alpha() <= 0)
          continue;
        ++frames;
        const Rect picture = QuadOnScreen(*card);
        ASSERT_TRUE(picture.Intersection(BarOnScreen(*plate)).IsEmpty())
            << "frame " << frame << ": the card's picture " << Describe(picture) << " on the hero's plate "
            << Describe(BarOnScreen(*plate));
      }
    }
    EXPECT_GT(frames, 120) << "the card's picture showed";
  });
}

// Numbers, dodges and gold rise over a fight and its heroes, but never into the top bar, nor behind the
// hero's buttons, whose ring and portrait would hide them, nor behind the lane map or a lane's banner.
TEST(OnScreenMatch, FloatingNumbersStayUnderTheTopBarAndOffTheHerosButtons) {
  InTheFirstCombatOnEveryScreen(
      [](glm::ivec2 screen, PlayerDriver& player) {
        const Rect bar = ScreenRectOf("Tug Of War", "Bar");
        // The wave's tier badge hangs under the countdown, below the bar.
        const Rect tiers = ScreenRectOf("Tug Of War", "Bar/Tiers");
        std::vector<std::pair<std::string, Rect>> panels{{"the top bar", bar}, {"the tier badge", tiers}};
        for (const char* button : {"Attack", "Skill 1", "Skill 2", "Portrait"})
          panels.emplace_back(button, ScreenRectOf("Hero Panel", button));
        panels.emplace_back("the lane map",
                            FindObject("Lane Map")->GetComponent<RectTransform>()->ScreenRect());
        // Both lanes of the duel held early in the fight: their banners stand over it.
        player.Wait(2);
        const Handle<LaneSwitchingView> lanes = FindComponent<LaneSwitchingView>();
        lanes->LaneWon(0, true);
        lanes->LaneWon(1, false);
        const Handle<GameObject> banners = FindObject("Lane Banners");
        player.Frames(20);
        // A hit whose number would come up right on the first banner.
        const Rect first = banners->FindChild("Ally Defended")->GetComponent<RectTransform>()->ScreenRect();
        const Vec3 under = Camera::Main()->ScreenPointToRay(first.Center()).At(30);
        FindComponent<FloatingNumbersManager>()->SpawnDamageFloatingNumber(77, UnitFaction::Attacker,
                                                                           under + kUp * 2.7f, false);
        // And one of a unit far up the lane, right under the badge.
        const Vec3 underTheBadge =
            Camera::Main()->ScreenPointToRay({tiers.Center().x, tiers.min.y - 0.5f * tiers.Size().y}).At(40);
        FindComponent<FloatingNumbersManager>()->SpawnDamageFloatingNumber(152, UnitFaction::Attacker,
                                                                           underTheBadge + kUp * 2.7f, false);
        int numbers = 0;
        for (int frame = 0; frame < 1200 && MatchContext::Current().phase == MatchPhase::Combat;
             ++frame, player.Frames()) {
          std::vector<std::pair<std::string, Rect>> shown = panels;
          for (const char* name : {"Ally Defended", "Enemy Defended"}) {
            const GameObject& banner = *banners->FindChild(name);
            if (banner.IsActive() && banner.GetComponent<CanvasGroup>()->alpha > 0.05f)
              shown.emplace_back(name, banner.GetComponent<RectTransform>()->ScreenRect());
          }
          for (const Handle<WorldTextLabel>& number : FindComponents<WorldTextLabel>()) {
            const std::optional<Rect> letters = FloatingLetters(*number);
            if (!letters || Rect({0, 0}, Vec2(screen)).Intersection(*letters).IsEmpty()) continue;
            ++numbers;
            const std::string text = number->GetComponent<Text>()->GetText();
            ASSERT_LT(letters->max.y, bar.min.y)
                << "frame " << frame << ": \"" << text << "\" " << Describe(*letters) << " up in the top bar "
                << Describe(bar);
            for (const auto& [name, panel] : shown) {
              ASSERT_TRUE(letters->Intersection(panel).IsEmpty())
                  << "frame " << frame << ": \"" << text << "\" " << Describe(*letters) << " behind " << name
                  << " " << Describe(panel);
            }
          }
        }
        EXPECT_GT(numbers, 300) << "numbers rose over the fight";
      },
      {"English", "Spanish"});
}

// The view leaves the fight for the grid as the build phase begins: the numbers of the fight's last blows go
// with it, and a blow that the client still shows after the server ended the wave gets none over the grid.
// The gold that the wave's end brings still shows.
TEST(OnScreenMatch, TheFightsNumbersGoWithItAndTheWavesGoldStays) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  MeetTheVoidWithPlasmaForACard(player);
  const auto strikeTheGuardian = [](int amount) {
    const Handle<UnitInfo> guardian = OwnGuardian();
    ASSERT_TRUE(guardian);
    MatchContext::Presenter()->SpawnDamageFloatingNumber(
        amount, UnitFaction::Defender, guardian->Position() + kUp * guardian->GetUnitHeight(), false);
  };
  // Blow after blow up to the fight's last frame.
  player.WaitUntil(
      "the next build phase",
      [&] {
        if (MatchContext::Current().phase == MatchPhase::Build) return true;
        strikeTheGuardian(86);
        KillOnTheServer(shown, [](const UnitInfo& unit) { return unit.faction == UnitFaction::Attacker; });
        return false;
      },
      120);
  strikeTheGuardian(87);
  const Handle<UnitInfo> guardian = OwnGuardian();
  FindComponent<FloatingNumbersManager>()->SpawnAurumFloatingNumberCallback(
      12, guardian->Position() + kUp * guardian->GetUnitHeight());
  int goldFrames = 0;
  for (int frame = 0; frame < 30; ++frame, player.Frames()) {
    for (const Handle<WorldTextLabel>& number : FindComponents<WorldTextLabel>()) {
      if (!FloatingLetters(*number)) continue;
      const std::string text = number->GetComponent<Text>()->GetText();
      // Blows on one spot add up: any damage number left is theirs.
      ASSERT_TRUE(text.starts_with("+"))
          << "frame " << frame << ": \"" << text << "\" of a blow over the grid";
      if (text == "+12") ++goldFrames;
    }
  }
  EXPECT_GT(goldFrames, 10) << "the wave's gold showed";
}

// The tray and the hand share the bottom of the screen, and each takes the other's place as the phase turns:
// a tap meant for one, that comes just as the other shows, does nothing there.
TEST(OnScreenMatch, ATapJustAsThePhaseTurnsNeitherPicksACardFromTheTraysPlaceNorAGuardianFromTheHands) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  player.WaitFor("Guardian Picker/Slot 2/Picture");
  const Vec2 tile = player.PointOf("Guardian Picker/Slot 2/Picture");
  {
    // Plasma enough for any card.
    const World::Scope scope(shown.match.Server());
    FindComponent<NetworkGameServer>()->GetPlayer(0)->SetPlasma(10);
  }
  player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 60);
  player.Frames(3);
  ASSERT_TRUE(player.Sees("Card Hand/Hand/Card 2"));
  player.ClickAt(tile);
  player.Frames(3);
  EXPECT_FALSE(std::ranges::any_of(FindComponents<ToggleAction>(), &ToggleAction::IsOn))
      << "a card was picked by a tap meant for the tray";
  // The camera keeps to the own lane, so the card could be played there.
  player.Wait(10);
  const Vec2 card = player.PointOf("Card Hand/Hand/Card 2");
  WaitForTheNextBuildPhase(player);
  player.Frames(3);
  ASSERT_TRUE(player.Sees("Guardian Picker/Slot 2/Picture"));
  SetServerGold(shown.match, 0, 2000);
  player.Wait(0.2);
  player.ClickAt(card);
  player.Frames(3);
  EXPECT_TRUE(ShownConstructionDots().empty()) << "a guardian was picked by a tap meant for a card";
  // A moment later the tray takes taps again.
  player.Wait(1);
  player.Click("Guardian Picker/Slot 2/Picture");
  player.Frames(2);
  EXPECT_FALSE(ShownConstructionDots().empty());
}

// The tray that comes as the hero stands comes where no card stood: the player's tap on it a moment later,
// as quick as a person who knows what to build, picks the guardian.
TEST(OnScreenMatch, TheTrayThatComesWhereNoCardStoodTakesATapAtOnce) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  const std::string tile = "Guardian Picker/Slot 2/Picture";
  const Vec2 onTile = WhereItShows(player, tile);
  player.Wait(0.3);
  player.ClickAt(onTile);
  player.Frames(2);
  EXPECT_FALSE(ShownConstructionDots().empty())
      << "a tap 0.3 s after the tray came as the hero stood did nothing";
}

// The own hero, whichever lane it stands on and whichever side it fights for there.
Handle<UnitInfo> PlayersHero() {
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->IsHero() && unit->CreatorLaneID() == PrototypeLogic::PlayerMatchData()->LaneID() &&
        unit->IsAlive())
      return unit;
  }
  return {};
}

// The player takes the own hero to the opponent's lane, whose guardians and hero have all fallen: the hero
// stands against its bastion there, so the lane counts as overrun, and still the hero keeps its bar and name.
// With the hero placed on lane 0 of two, that many seconds into the first combat every defender of the
// opponent's lane falls but its bastion, and the player looks across to it.
void OverrunTheOpponentsLaneAndWatchIt(ShownMatch& shown, double seconds) {
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  WaitForCombat(player);
  player.Wait(seconds);
  {
    const World::Scope scope(shown.match.Server());
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->CreatorLaneID() == 1 && unit->faction == UnitFaction::Defender && !unit->IsZuvodiv())
        unit->SetUnitHealth(0);
    }
  }
  const auto watched = [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt(); };
  player.WaitUntil("the camera shows the opponent's lane", [&] {
    if (watched() != 1) player.PressKey(Key::Digit2);
    player.Frames(2);
    return watched() == 1;
  });
}

TEST(OnScreenMatch, TheOwnHeroKeepsItsNamedPlateOnAnOpponentsLaneThatItOverruns) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  OverrunTheOpponentsLaneAndWatchIt(shown, 6);
  if (HasFatalFailure()) return;
  {
    const World::Scope scope(shown.match.Server());
    const Vec3 bastion = LaneUtility::Get(1)->BastionPoint->Position();
    const Vec3 grid = LaneUtility::Get(0)->BastionPoint->Position();
    // Before the opponent's bastion, where its guardians stood.
    ServerHero(0)->GetComponent<UnitTeleporter>()->TeleportRequestFromClient(
        1, bastion + glm::normalize(Vec3(grid.x - bastion.x, 0, grid.z - bastion.z)) * 12.0f);
  }
  player.WaitUntil("the hero arrives on the opponent's lane", [&] {
    const Handle<UnitInfo> hero = PlayersHero();
    return hero && hero->currentLane == 1;
  });
  player.Wait(1);
  const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
  const Lane& lane = *LaneUtility::Get(1);
  int framesOverrun = 0;
  for (int frame = 0; frame < 120; ++frame, player.Frames()) {
    const Handle<UnitInfo> hero = PlayersHero();
    if (!hero || hero->currentLane != 1 || MatchContext::Current().phase != MatchPhase::Combat) break;
    if (!lane.IsLeaking() && !lane.Leaked()) continue;
    ++framesOverrun;
    const Handle<HealthBarView> bar = bars->BarOf(*hero);
    ASSERT_TRUE(bar && bar->Alpha() > 0) << "frame " << frame << ": the own hero has no plate";
    EXPECT_TRUE(bar->Host().FindChild("Name")->IsActive()) << "frame " << frame << ": the plate has no name";
  }
  EXPECT_GT(framesOverrun, 30) << "the hero stood alone on the opponent's lane";
}

// In a build phase the badge of a guardian that stands just behind the hero is not drawn on the hero.
TEST(OnScreenMatch, TheBadgeOfAGuardianBehindTheHeroLiesOffTheHero) {
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroWithAGuardianBehind(player);
    if (HasFatalFailure()) return;
    SetServerGold(shown.match, 0, 2000);
    player.Wait(5.5);
    ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Build);
    const Handle<UnitInfo> hero = OwnHero();
    std::optional<Rect> tier;
    for (const Handle<GameObject>& badge : FindComponent<BuildPhaseIndicatorManager>()->Layer()->Children()) {
      const Handle<BuildPhaseIndicator> shownBadge = badge->GetComponent<BuildPhaseIndicator>();
      if (badge->IsActiveSelf() && shownBadge->Unit().Get() == OwnGuardian().Get())
        tier = badge->FindChild("Back")->GetComponent<RectTransform>()->ScreenRect();
    }
    ASSERT_TRUE(tier) << "the guardian has its badge";
    EXPECT_TRUE(tier->Intersection(UnitOnScreen(*hero)).IsEmpty())
        << "the badge " << Describe(*tier) << " on the hero " << Describe(UnitOnScreen(*hero));
  }
}

// A full army, Bulwarks at the front of every column and rangers in the back row, meets wave after wave of a
// 2 vs 2 with the hero among it, the fight going far up the lane: the view following the hero keeps that
// fight, the creatures, the guardians and the hero with their bars and names, clear of the top bar.
TEST(OnScreenMatch, AnArmyFightingFarUpTheLaneShowsWithItsBarsUnderTheTopBar) {
  const glm::ivec2 screen(1280, 720);
  ShownMatch shown(0, 4, {}, screen);
  PlayerDriver& player = shown.player;
  BuildAtTheFrontOfEachColumn(shown);
  player.Click("Guardian Picker/Slot 3/Picture");
  player.Frames(2);
  std::vector<Vec3> backRow = ShownConstructionDots();
  std::ranges::sort(backRow, [](Vec3 a, Vec3 b) { return a.z < b.z; });
  backRow.resize(3);
  player.Click("Guardian Picker/Slot 3/Picture");
  BuildTheTraysFirstGuardianOn(shown, backRow, 2000, "Guardian Picker/Slot 3/Picture");
  const Rect top = TopBarBand(screen);
  const CameraFSM& fsm = *FindComponent<CameraFSM>();
  int framesFollowing = 0;
  int framesUnderTheBar = 0;
  for (int wave = 0; wave < 5; ++wave) {
    WaitForCombat(player, 120);
    for (; MatchContext::Current().phase == MatchPhase::Combat; player.Frames()) {
      if (fsm.CurrentNodeId() != CameraState::HeroCombat) continue;
      ++framesFollowing;
      std::vector<Rect> shownUnits = FoesInTheOwnFight();
      for (const Handle<UnitInfo>& unit : OwnDefenders()) shownUnits.push_back(UnitOnScreen(*unit));
      framesUnderTheBar += std::ranges::any_of(
          shownUnits, [&](const Rect& body) { return !body.Intersection(top).IsEmpty(); });
    }
    WaitForTheNextBuildPhase(player);
  }
  EXPECT_GT(framesFollowing, 1500) << "the hero was followed";
  EXPECT_LT(framesUnderTheBar, framesFollowing / 40) << "frames with the fight under the top bar";
}

// The own guardians and hero fall while a wave walks on: the fallen hero's view shows the overrun lane, and
// every hurt creature there that the view shows still has its bar, by which the player sees how near it is to
// falling.
TEST(OnScreenMatch, TheCreaturesOfAnOverrunLaneKeepTheirBarsInTheFallenHerosView) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  ASSERT_TRUE(PlaceHero(player));
  WaitForCombat(player);
  const LaneId own = PrototypeLogic::PlayerMatchData()->LaneID();
  player.WaitUntil("the wave walks the own lane", [&] {
    player.Frames(5);
    return !FoesInTheOwnFight().empty();
  });
  {
    const World::Scope scope(shown.match.Server());
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->currentLane != own || !unit->IsAlive() || unit->IsZuvodiv()) continue;
      if (unit->faction == UnitFaction::Defender) unit->SetUnitHealth(0);
      // Hurt, so that each one's bar shows.
      else
        unit->SetUnitHealth(unit->Stats().CurrentHp() * 0.9f);
    }
  }
  const Lane& lane = *LaneUtility::Get(own);
  const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
  const Rect screen({0, 0}, Vec2(Screen::Size()));
  int checked = 0;
  for (int frame = 0; frame < 240 && MatchContext::Current().phase == MatchPhase::Combat;
       ++frame, player.Frames()) {
    if (!lane.IsLeaking() || PrototypeLogic::Instance()->LanePlayerIsLookingAt() != own) continue;
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->faction != UnitFaction::Attacker || unit->currentLane != own || !unit->IsAlive() ||
          !unit->hipShadow || unit->Stats().GetHealthRatio() > 0.99f)
        continue;
      const Vec3 feet = Camera::Main()->WorldToScreenPoint(unit->hipShadow->Position());
      if (feet.z <= 0 || !screen.Contains(Vec2(feet))) continue;
      ++checked;
      const Handle<HealthBarView> bar = bars->BarOf(*unit);
      ASSERT_TRUE(bar && bar->Alpha() > 0) << "frame " << frame << ": " << unit->assetID << " has no bar";
    }
  }
  EXPECT_GT(checked, 30) << "hurt creatures walked the overrun lane in view";
}

// A blow that shakes the view shakes it where the camera goes meanwhile: a tap on the rival's lane in the
// lane map as the view shakes turns it down that lane at once, and it stays so, never swinging back across
// the sky towards the lane that it shook on.
TEST(OnScreenMatch, AViewThatShakesGoesToTheLaneThatTheLaneMapSendsItTo) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  AimTheFirstCardInTheThickOfTheFight(player, 0, 2);
  ASSERT_THAT(player.TextOf("Card Hand/Card 2/Body/Description"), testing::HasSubstr("throws them"));
  const std::optional<Vec2> creature = AttackerInView(player, 0);
  ASSERT_TRUE(creature) << "no creature of the fight in the view";
  player.ClickAt(*creature);
  player.WaitUntil("the card's blow shakes the view", [] { return Shake::Instance()->GetShakeState(); }, 5);
  ASSERT_TRUE(FindComponent<CameraFSM>()->TakesLaneSwitches());
  player.Click("Lane Map/Enemies/Slot 3");
  ASSERT_EQ(PrototypeLogic::Instance()->LanePlayerIsLookingAt(), 1);
  const Vec3 down = LaneUtility::Get(1)->Anchor->AnchorTransorm->Forward() * Vec3(1, 0, 1);
  float widest = 0;
  for (int frame = 0; frame < 60; ++frame, player.Frames()) {
    const Vec3 looks = Camera::Main()->Host().Forward() * Vec3(1, 0, 1);
    widest = std::max(widest, Angle(Normalized(looks), Normalized(down)));
  }
  EXPECT_LT(widest, 3) << "degrees that the view turned off the rival's lane";
}

// The opponent's guardians fall as the wave walks their lane, and the player looks across: every creature
// walking on to their bastion that the view shows has its bar, hurt or not, as over the own lane.
TEST(OnScreenMatch, EveryCreatureWalkingAnOpponentsOverrunLaneShowsItsBar) {
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  OverrunTheOpponentsLaneAndWatchIt(shown, 4);
  if (HasFatalFailure()) return;
  const auto watched = [] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt(); };
  const Lane& lane = *LaneUtility::Get(1);
  const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
  const Rect screen({0, 0}, Vec2(Screen::Size()));
  int checked = 0;
  int unhurt = 0;
  for (int frame = 0; frame < 240 && MatchContext::Current().phase == MatchPhase::Combat;
       ++frame, player.Frames()) {
    if (!lane.IsLeaking() || watched() != 1) continue;
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->faction != UnitFaction::Attacker || unit->currentLane != 1 || !unit->IsAlive() ||
          unit->IsHero() || !unit->hipShadow)
        continue;
      const Vec3 feet = Camera::Main()->WorldToScreenPoint(unit->hipShadow->Position());
      if (feet.z <= 0 || !screen.Contains(Vec2(feet))) continue;
      ++checked;
      unhurt += unit->Stats().GetHealthRatio() > 0.999f;
      const Handle<HealthBarView> bar = bars->BarOf(*unit);
      ASSERT_TRUE(bar && bar->Alpha() > 0) << "frame " << frame << ": " << unit->assetID << " at "
                                           << unit->Stats().GetHealthRatio() << " of its health has no bar";
    }
  }
  EXPECT_GT(unhurt, 30) << "unhurt creatures walked the overrun lane in view, of " << checked;
}

// The wave's boss crosses the court of an overrun bastion behind the creatures that lead it, and the view
// cuts to the bastion's close-up as those come to strike it: the boss that follows them stays in sight above
// the cards while the close-up holds, on every screen.
TEST(OnScreenMatch, ABossCrossingTheCourtBehindItsWaveStaysAboveTheCardsInTheBastionsCloseUp) {
  // How far from the bastion the boss is as the creatures before it strike: a few strides behind them.
  constexpr float kBehind = 22;
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    const auto boss = []() -> Handle<UnitInfo> {
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        if (unit->IsBoss() && unit->IsAlive() && unit->currentLane == 0 && unit->hipShadow) return unit;
      }
      return nullptr;
    };
    for (int wave = 0; wave < 8 && !boss(); ++wave) {
      WaitForCombat(player, 200);
      player.Wait(6);
      if (!boss()) WaitForTheNextBuildPhase(player, 200);
    }
    ASSERT_TRUE(boss()) << "no boss came down the lane";
    KillOnTheServer(shown, [](const UnitInfo& unit) {
      return unit.faction == UnitFaction::Defender && unit.CreatorLaneID() == 0 && !unit.IsZuvodiv();
    });
    const Lane& lane = *LaneUtility::Get(0);
    const Vec3 bastion = lane.BastionPoint->Position();
    const auto away = [&](const UnitInfo& unit) {
      const Vec3 feet = unit.hipShadow->Position();
      return glm::distance(Vec2(feet.x, feet.z), Vec2(bastion.x, bastion.z));
    };
    player.WaitUntil(
        "the boss comes across the court", [&] { return !boss() || away(*boss()) < kBehind; }, 60);
    ASSERT_TRUE(boss());
    CameraFSM& fsm = *FindComponent<CameraFSM>();
    fsm.ShowLaneLost(0, true);
    player.Frames();
    const Rect cards = ScreenRectOf("Card Hand", "Hand");
    const Rect whole{{0, 0}, Vec2(screen)};
    int framesShown = 0;
    int framesHidden = 0;
    for (Handle<UnitInfo> walking = boss(); walking && fsm.CurrentNodeId() == CameraState::LaneLost;
         player.Frames(), walking = boss()) {
      ++framesShown;
      const Vec3 middle = walking->hipShadow->Position() + kUp * walking->GetUnitHeight() / 2.0f;
      const Vec3 seen = Camera::Main()->WorldToScreenPoint(middle);
      framesHidden += seen.z <= 0 || !whole.Contains(Vec2(seen)) || cards.Contains(Vec2(seen));
    }
    EXPECT_GT(framesShown, 45) << "the close-up held";
    EXPECT_EQ(framesHidden, 0)
        << "frames of the close-up with the boss's middle behind the cards or out of sight";
  }
}

// With the hero and one guardian placed, the waves before that one are cleared on the server as they come,
// and that one's combat begins.
void FightWaveWithTheHeroAndOneGuardian(ShownMatch& shown, int wave) {
  PlayerDriver& player = shown.player;
  PlaceHeroAndOneGuardian(player);
  const auto isFoe = [](const UnitInfo& unit) { return unit.faction == UnitFaction::Attacker; };
  for (int cleared = 1; cleared < wave; ++cleared) {
    WaitForCombat(player, 200);
    player.Wait(2);
    KillOnTheServer(shown, isFoe);
    WaitForTheNextBuildPhase(player, 200);
  }
  WaitForCombat(player, 200);
  ASSERT_EQ(MatchContext::Current().wave, wave);
}

// Every living defender is healed whole on the server.
void KeepTheDefendersWhole(ShownMatch& shown) {
  const World::Scope server(shown.match.Server());
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->faction == UnitFaction::Defender && unit->IsAlive())
      unit->SetUnitHealth(unit->Stats().RecalculateMaxHp());
  }
}

// The own lane is overrun with its hero down, and the wave comes on to strike the bastion: while it is
// struck, wherever the view of the own lane stands, the close-up or the lane's view that follows it, the
// bastion and the creatures that strike it stand above the cards and on the screen, on every screen, and the
// view looks at them from the lane's side of the bastion, not from beyond it with the strikers behind it.
TEST(OnScreenMatch, TheOwnBastionAndTheCreaturesStrikingItStandAboveTheCardsWhileItIsStruck) {
  // How near the bastion a creature strikes it: the melee creatures' place, and the ranged ones'.
  constexpr float kStriking = 9;
  for (const glm::ivec2& screen : kScreenShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ShownMatch shown(0, 2, {}, screen);
    PlayerDriver& player = shown.player;
    PlaceHeroAndOneGuardian(player);
    const Lane& lane = *LaneUtility::Get(0);
    const Vec3 bastion = lane.BastionPoint->Position();
    const Rect cards = ScreenRectOf("Card Hand", "Hand");
    const Rect whole{{0, 0}, Vec2(screen)};
    const Rect top = TopBarBand(screen);
    const auto isAboveTheCards = [&](Vec3 point) {
      const Vec3 seen = Camera::Main()->WorldToScreenPoint(point);
      return seen.z > 0 && whole.Contains(Vec2(seen)) && seen.y > cards.max.y && seen.y < top.min.y;
    };
    const Vec3 home = lane.Anchor->GetHomePosition();
    int framesStruck = 0;
    int framesHidden = 0;
    int framesFromBeyond = 0;
    int leftWhileStruck = 0;
    CameraState shownState{};
    std::string first;
    // The later waves are larger, and strike the bastion longer.
    for (int wave = 0; wave < 3; ++wave) {
      SCOPED_TRACE(fmt::format("wave {}", wave + 1));
      WaitForCombat(player, 120);
      player.WaitUntil("the void is on the lane",
                       [] { return LaneUtility::HowManyVoidLeftOnLane(0, false) > 0; });
      player.Wait(4);
      KillOnTheServer(shown, [](const UnitInfo& unit) {
        return unit.faction == UnitFaction::Defender && unit.CreatorLaneID() == 0 && !unit.IsZuvodiv();
      });
      player.WaitFor("Hero Panel/Fallen Note");
      for (; MatchContext::Current().phase == MatchPhase::Combat; player.Frames()) {
        if (PrototypeLogic::Instance()->LanePlayerIsLookingAt() != 0) continue;
        std::vector<Vec3> shownPoints;
        for (const Handle<UnitInfo>& unit : lane.GetUnitsOfFaction(UnitFaction::Attacker, true)) {
          const Vec3 feet = unit->hipShadow ? unit->hipShadow->Position() : unit->Position();
          if (glm::distance(Vec2(feet.x, feet.z), Vec2(bastion.x, bastion.z)) < kStriking)
            shownPoints.push_back(feet);
        }
        const CameraState state = FindComponent<CameraFSM>()->CurrentNodeId();
        const bool hasLeftTheBastion =
            std::exchange(shownState, state) == CameraState::LaneLost && state != CameraState::LaneLost;
        if (shownPoints.empty()) continue;
        ++framesStruck;
        leftWhileStruck += hasLeftTheBastion;
        // Seen from beyond the bastion, the creatures that strike it stand behind it.
        const Vec3 camera = Camera::Main()->Host().Position();
        framesFromBeyond += glm::dot(Vec2(camera.x - bastion.x, camera.z - bastion.z),
                                     Vec2(home.x - bastion.x, home.z - bastion.z)) < 0;
        shownPoints.push_back(bastion);
        const auto hidden = std::ranges::find_if_not(shownPoints, isAboveTheCards);
        if (hidden == shownPoints.end()) continue;
        ++framesHidden;
        if (first.empty()) {
          const Vec3 seen = Camera::Main()->WorldToScreenPoint(*hidden);
          first = fmt::format("{} in state {}: {} at {}, {} (cards' top {})", Time::Now(),
                              static_cast<int>(FindComponent<CameraFSM>()->CurrentNodeId()),
                              hidden == shownPoints.end() - 1 ? "the bastion" : "a creature", seen.x, seen.y,
                              cards.max.y);
        }
      }
      WaitForTheNextBuildPhase(player);
    }
    EXPECT_GT(framesStruck, 60) << "the bastion was struck in view";
    EXPECT_LT(framesHidden, framesStruck / 20)
        << "frames with the bastion or a striker behind the cards or the top bar; first " << first;
    EXPECT_LT(framesFromBeyond, framesStruck / 20) << "frames of the struck bastion seen from beyond it";
    EXPECT_EQ(leftWhileStruck, 0) << "times the close-up left the bastion while it was struck";
  }
}

// The sixth wave brings the floating wisps, which strike the guardians from ten strides off and are seldom
// struck back: each of them in the fight shows its bar, on a lane that its guardians still hold.
TEST(OnScreenMatch, EveryCreatureInTheFightShowsItsBarThoughNothingStrikesIt) {
  constexpr int kWispWave = 6;
  // Within this of a guardian for this long, a wisp has struck it: its reach is 10, its blows 1.7 s apart.
  constexpr float kInReach = 9.5f;
  constexpr double kFightingFor = 2.5;
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  FightWaveWithTheHeroAndOneGuardian(shown, kWispWave);
  if (HasFatalFailure()) return;
  const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
  const Rect screen({0, 0}, Vec2(Screen::Size()));
  std::map<const UnitInfo*, double> inReachSince;
  int framesFighting = 0;
  int unhurtFighting = 0;
  for (int frame = 0; frame < 1500 && MatchContext::Current().phase == MatchPhase::Combat; ++frame) {
    player.Frames();
    // The guardians and the hero stand through the wave, so that the lane is never overrun.
    KeepTheDefendersWhole(shown);
    ASSERT_FALSE(LaneUtility::Get(0)->IsLeaking());
    const std::vector<Handle<UnitInfo>> defenders = OwnDefenders();
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->assetID != "void_wisp" || unit->currentLane != 0 || !unit->IsAlive() || !unit->hipShadow)
        continue;
      const bool inReach = std::ranges::any_of(defenders, [&](const Handle<UnitInfo>& defender) {
        return !defender->IsZuvodiv() &&
               glm::distance(defender->Position(), unit->Position()) < kInReach + defender->GetUnitRadius();
      });
      if (!inReach) continue;
      const double since = inReachSince.try_emplace(unit.Get(), Time::Now()).first->second;
      const Vec3 feet = Camera::Main()->WorldToScreenPoint(unit->hipShadow->Position());
      if (Time::Now() - since < kFightingFor || feet.z <= 0 || !screen.Contains(Vec2(feet))) continue;
      ++framesFighting;
      unhurtFighting += unit->Stats().GetHealthRatio() > 0.999f;
      const Handle<HealthBarView> bar = bars->BarOf(*unit);
      // The own hero's plate hides the small bars it lies on.
      const Handle<HealthBarView> plate = bars->BarOf(*OwnHero());
      if (plate && plate->Alpha() > 0 && bar &&
          !plate->PlateOnScreen().Intersection(bar->PlateOnScreen()).IsEmpty())
        continue;
      ASSERT_TRUE(bar && bar->Alpha() > 0)
          << "frame " << frame << ": a wisp fighting for " << Time::Now() - since << " s at "
          << unit->Stats().GetHealthRatio() << " of its health has no bar";
    }
  }
  EXPECT_GT(unhurtFighting, 100) << "frames of unhurt wisps in the fight, of " << framesFighting;
}

// How many stun or confusion marks show over units that carry neither.
int StatusMarksOverUnitsFreeOfThem() {
  int marks = 0;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    const UnitStatusEffects status = unit->Mods().GetStatusEffects();
    if (HasFlag(status, UnitStatusEffects::Stun) || HasFlag(status, UnitStatusEffects::Confuse)) continue;
    for (const Handle<StatusEffectContainer>& container :
         unit->Host().GetComponentsInChildren<StatusEffectContainer>()) {
      for (const Handle<ParticleSystem>& particles :
           container->Host().GetComponentsInChildren<ParticleSystem>(Inactive::Include))
        marks += particles->Host().IsActive();
    }
  }
  return marks;
}

// The wave's boss sings its foes into confusion; as the fight ends its guardians return to their cells, and
// none of them comes back with the mark of a confusion that has run out.
TEST(OnScreenMatch, AGuardianReturningToItsCellBringsBackNoMarkOfAConfusionThatHasRunOut) {
  constexpr int kSingersWave = 8;
  ShownMatch shown(0, 2);
  PlayerDriver& player = shown.player;
  FightWaveWithTheHeroAndOneGuardian(shown, kSingersWave);
  if (HasFatalFailure()) return;
  int confusedFrames = 0;
  for (int frame = 0; frame < 4000 && MatchContext::Current().phase == MatchPhase::Combat; ++frame) {
    player.Frames();
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>())
      confusedFrames +=
          unit->faction == UnitFaction::Defender && unit->Mods().HasStatusEffect(UnitStatusEffects::Confuse);
    // The guardians stand through the fight, so that the boss sings to them.
    KeepTheDefendersWhole(shown);
  }
  ASSERT_GT(confusedFrames, 0) << "no guardian was confused";
  WaitForTheNextBuildPhase(player, 300);
  int framesMarked = 0;
  for (int frame = 0; frame < 300; ++frame, player.Frames())
    framesMarked += StatusMarksOverUnitsFreeOfThem() > 0;
  EXPECT_EQ(framesMarked, 0) << "frames of the build phase with a status mark over a unit free of it";
}

}  // namespace
}  // namespace vorrak
