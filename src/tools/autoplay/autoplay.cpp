#include "tools/autoplay/autoplay.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "client_match/construction/construction_markers.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "content/match_settings.h"
#include "content/player/loadout_selector.h"
#include "device/device.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "tools/driver/player_driver.h"
#include "tools/scripted_player/sensible_strategy.h"
#include "tools/tool_command.h"
#include "units/match_context.h"
#include "units/unit_data.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kFrameSeconds = 1.0 / 30;
// The start-up downloads the game's documents and logs in before it shows anything to click.
constexpr double kStartUpSeconds = 120;
// The lobby fills a practice room with a bot and has a match server started.
constexpr double kMatchmakingSeconds = 120;
constexpr double kMatchLoadSeconds = 90;
// The lobby's loading screen still lies over its first page for this long.
constexpr double kLoadingFadeSeconds = 2.5;
// What a player waits for an answer on screen before trying something else.
constexpr double kAnswerSeconds = 1.5;
// A tap on the grid shows its hologram at once, or never.
constexpr double kPlacementSeconds = 0.5;
// Between two moves in a match.
constexpr double kThinkSeconds = 0.4;
constexpr double kAttackEverySeconds = 3;
constexpr int kGuardianSlots = 3;
constexpr int kCardsInHand = 3;
// In the profile, beside the preferences.
constexpr auto kLogName = "autoplay.log";
// Pop-ups that the lobby may open over its main menu on arrival.
constexpr std::string_view kDismissals[] = {"Claim", "Collect", "Continue", "OK", "Close"};

class OutOfTime : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string FirstLine(std::string_view text) {
  return std::string(text.substr(0, text.find('\n')));
}

// One run of the game, stepped in real time against real servers.
class AutoplayRun {
 public:
  explicit AutoplayRun(const AutoplayOptions& options)
      : options(options),
        logFile(options.profile.empty() ? std::filesystem::path() : options.profile / kLogName),
        log(logFile, std::ios::app),
        world({.arguments = {"vorrak"},
               .dataFolder = options.profile,
               .log =
                   [this](LogLevel, std::string_view line) {
                     if (log) log << line << '\n';
                   }}),
        scope(world),
        device(world, {.window = {.size = options.size, .isOffscreen = true},
                       .hasSound = false,
                       .drawsEveryFrame = false}),
        player(world,
               {.step = [this] { Step(); },
                .screenshot = [this](const std::filesystem::path& path) { device.SaveScreenshot(path); },
                .patience = kAnswerSeconds * 4}) {}

  int Play() {
    try {
      if (options.prepare) options.prepare();
      ReachLobby();
      FindPracticeMatch();
      if (!options.ratedAfterPractice) {
        PlayMatch(options.lastWave);
        return 0;
      }
      PlayMatch({});
      FindRatedMatch();
      PlayMatch(options.lastWave);
      if (!options.lastWave) ShowRewards();
      return 0;
    } catch (const OutOfTime& error) {
      return Fail(error.what(), player.DescribeScreen());
    } catch (const DriverError& error) {
      const std::string text = error.what();
      return Fail(FirstLine(text), text.substr(std::min(text.size(), FirstLine(text).size() + 1)));
    }
  }

 private:
  void Step() {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      throw OutOfTime(fmt::format("out of time after {:.0f} s", options.timeLimit));
    }
    world.Step(Seconds(now - std::exchange(last, now)).count());
    due = std::max(due + std::chrono::round<Clock::duration>(Seconds(kFrameSeconds)), now);
    std::this_thread::sleep_until(due);
  }

  // A progress line, and a picture of the screen as it stands.
  void Stage(std::string_view line, std::string_view picture) {
    fmt::print("[{:4.0f} s] {}\n", Seconds(Clock::now() - started).count(), line);
    std::fflush(stdout);
    Picture(picture);
  }

  void Picture(std::string_view name) {
    if (options.screenshots.empty()) return;
    device.SaveScreenshot(options.screenshots / fmt::format("{:02}-{}.png", ++pictures, name));
  }

  int Fail(std::string_view problem, std::string_view screen) {
    fmt::print(stderr, "autoplay: failed {}: {}\n", doing, problem);
    if (!screen.empty()) fmt::print(stderr, "{}\n", screen);
    if (log.flush()) fmt::print(stderr, "The game's own lines are in {}\n", logFile.string());
    try {
      Picture("failure");
    } catch (const std::exception&) {
      // The failure line matters more than its picture.
    }
    return 1;
  }

  // Runs frames until that comes true or the time is up. Whether it came true.
  bool Within(double seconds, const std::function<bool()>& done) {
    for (const double end = Time::Real() + seconds; !done(); player.Frames()) {
      if (Time::Real() >= end || world.HasQuit()) return false;
    }
    return true;
  }

  [[noreturn]] void Stuck(std::string_view problem) const {
    throw DriverError(fmt::format("{}.\n{}", problem, player.DescribeScreen()));
  }

  bool ClickIfShown(std::string_view query) {
    if (!player.CanClick(query)) return false;
    player.Click(query);
    return true;
  }

  bool IsOver() const { return player.Sees("End Banner/Victory") || player.Sees("End Banner/Defeat"); }

  static bool IsBuilding() { return MatchContext::Current().phase == MatchPhase::Build; }

  // Waits a moment for a control of the construction and clicks it; whether it did. Those controls leave with
  // the build phase, which may end at any frame, so a combat that has begun only ends the move.
  bool ClickWhileBuilding(std::string_view query, double seconds) {
    if (!Within(seconds, [&] { return !IsBuilding() || player.CanClick(query); }) || !IsBuilding())
      return false;
    try {
      player.Click(query);
    } catch (const DriverError&) {
      if (IsBuilding()) throw;
      return false;
    }
    return true;
  }

  void ReachLobby() {
    doing = "starting the game";
    Scenes::LoadNow("Title");
    player.Frames(2);
    Stage("Title screen", "title");
    doing = "getting from the title screen to the lobby";
    player.WaitUntil(
        "the lobby",
        [&] {
          if (Scenes::ActiveName() == "UI_Lobby") return true;
          if (ClickIfShown("Region Picker/Local")) Stage("Chose the region", "region");
          if (ClickIfShown("English")) Stage("Chose the language", "language");
          if (ClickIfShown("Skip")) Stage("Skipped the tutorial", "tutorial");
          // Once: the guest's sign-in leaves the form under its status line for a moment.
          if (!choseGuest && ClickIfShown("Play as guest")) {
            choseGuest = true;
            Stage("Playing as a guest", "login");
          }
          // The yes goes on as a guest by itself.
          ClickIfShown("Age Window/Panel/Buttons/Yes");
          ClickIfShown("Retry");
          return false;
        },
        kStartUpSeconds);
    doing = "arriving in the lobby";
    player.WaitUntil(
        "the main menu",
        [&] {
          if (player.CanClick("Play")) return true;
          for (std::string_view dismissal : kDismissals) ClickIfShown(dismissal);
          return false;
        },
        kStartUpSeconds);
    const Handle<IAccount>& account = Service::Account();
    Stage(account && !account->IsGuest() ? fmt::format("Logged in as {}", account->DisplayName())
                                         : "Logged in as guest",
          "logged-in");
    Stage("In the lobby", "lobby");
    Stage(Holdings(), "holdings");
  }

  // What the account keeps between runs, as one line that two runs can be compared by.
  static std::string Holdings() {
    const Handle<CloudDataStore>& store = Service::CloudData();
    const Handle<Wallet>& wallet = Service::Wallet();
    const std::size_t cards = store ? store->User().OwnedCards.size() : 0;
    return fmt::format("Account {} holds {} cards, {} {} and {} {}",
                       store ? store->User().AccountID() : std::string("unknown"), cards,
                       wallet ? wallet->StandardAmount() : 0, CurrencyCode(Currency::Standard),
                       wallet ? wallet->PremiumAmount() : 0, CurrencyCode(Currency::Premium));
  }

  // The names of the buttons that show with that start, in the order of the scene.
  static std::vector<std::string> ButtonsNamed(std::string_view start) {
    std::vector<std::string> names;
    for (const Handle<Button>& button : FindComponents<Button>()) {
      const std::string& name = button->Host().Name();
      if (name.starts_with(start) && name.size() > start.size()) names.push_back(name);
    }
    return names;
  }

  // A new player has a hero and guardians, and chooses them in the lobby before the first match: the first
  // that the pages offer.
  void CompleteLoadout() {
    if (LoadoutSelector::GetHeroId().empty()) {
      doing = "choosing a hero";
      player.Click("Heroes");
      player.WaitFor("Heroes Page");
      player.Wait(kAnswerSeconds / 2);
      for (const std::string& hero : ButtonsNamed("Hero Button ")) {
        player.Click(hero);
        if (Within(kAnswerSeconds, [&] { return player.CanClick("Choose Hero Button"); })) {
          player.Click("Choose Hero Button");
          break;
        }
      }
      if (LoadoutSelector::GetHeroId().empty()) Stuck("No hero could be chosen");
      Stage("Chose a hero", "hero-chosen");
      player.Click("Heroes Page/Header/Back");
      player.WaitFor("Play");
    }
    if (LoadoutSelector::GetGuardianIds().size() < kGuardianSlots) {
      doing = "choosing guardians";
      player.Click("Guardians");
      player.WaitFor("Guardians Page");
      player.Wait(kAnswerSeconds / 2);
      for (const std::string& guardian : ButtonsNamed("Guardian Button ")) {
        if (LoadoutSelector::GetGuardianIds().size() >= kGuardianSlots) break;
        player.Click(guardian);
        if (Within(kAnswerSeconds, [&] { return player.CanClick("Add Guardian Button"); }))
          player.Click("Add Guardian Button");
      }
      if (LoadoutSelector::GetGuardianIds().size() < kGuardianSlots)
        Stuck("Three guardians could not be chosen");
      Stage("Chose three guardians", "guardians-chosen");
      player.Click("Guardians Page/Header/Back");
      player.WaitFor("Play");
    }
  }

  void FindPracticeMatch() {
    CompleteLoadout();
    // The lobby's decks page lists none to choose from, so only a new account's starter deck will do.
    if (!LoadoutSelector::SelectedDeck()) {
      doing = "choosing a deck";
      Stuck(
          "The loadout has no deck, and the lobby offers none to choose; a new profile gets a starter deck");
    }
    doing = "choosing a practice match";
    player.Click("Play");
    player.Click("Practice Mode");
    player.WaitFor("Loadout Page");
    Stage("Chose a practice match", "loadout");
    player.Click("Solo Side/Start Button");
    AwaitMatch("match", {"Looking for a match", "search"}, {"Match found", "match-found"},
               {"In the match", "match"});
  }

  // A stage's line and the name of its picture.
  struct Shown {
    std::string_view line;
    std::string_view picture;
  };

  // After a search has begun: waits for the lobby's match server, then for the match scene.
  void AwaitMatch(std::string_view what, Shown searching, Shown found, Shown loaded) {
    doing = searching.line;
    doing.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(doing.front())));
    Stage(searching.line, searching.picture);
    player.WaitUntil(
        "a match server",
        [] {
          const Handle<MatchSettings>& settings = Service::MatchSettings();
          return settings && !settings->MatchServerIP.empty();
        },
        kMatchmakingSeconds);
    Stage(found.line, found.picture);
    doing = fmt::format("loading the {}", what);
    player.WaitFor("Tug Of War", kMatchLoadSeconds);
    Stage(loaded.line, loaded.picture);
  }

  // From the practice results, back to the main menu and into a duel, whose free seat the lobby gives a bot.
  void FindRatedMatch() {
    doing = "leaving the results for the lobby";
    player.Click("Continue Button");
    player.WaitUntil(
        "the main menu",
        [&] {
          if (player.CanClick("Play")) return true;
          for (std::string_view dismissal : kDismissals) ClickIfShown(dismissal);
          return false;
        },
        kMatchLoadSeconds);
    Stage("Back in the lobby", "lobby-again");
    Stage(Holdings(), "holdings-before-duel");
    doing = "choosing a rated duel";
    player.Click("Play");
    player.Click("1v1 Mode");
    player.WaitFor("Loadout Page");
    Stage("Chose a rated duel", "loadout-duel");
    player.Click("Party 1v1/Ready Button");
    AwaitMatch("duel", {"Looking for an opponent", "search-duel"}, {"Duel found", "duel-found"},
               {"In the duel", "duel"});
  }

  // What the duel paid, once the results have counted it up, and what the account holds after it.
  void ShowRewards() {
    doing = "counting up the rewards";
    const std::string rewards = "Match Results 1v1/Body/Summary/Rewards/";
    std::string experience;
    std::string currency;
    double changedAt = Time::Real();
    // The count-up has ended once both amounts stand still for a moment, and a duel pays even when lost.
    player.WaitUntil(
        "the rewards to be counted up",
        [&] {
          const std::string shownExperience = player.TextOf(rewards + "Experience/Amount");
          const std::string shownCurrency = player.TextOf(rewards + "Battle Points/Amount");
          if (shownExperience != experience || shownCurrency != currency) {
            experience = shownExperience;
            currency = shownCurrency;
            changedAt = Time::Real();
            return false;
          }
          return Time::Real() - changedAt >= kAnswerSeconds &&
                 (ParseInt(experience).value_or(0) > 0 || ParseInt(currency).value_or(0) > 0);
        },
        kMatchLoadSeconds);
    Stage(fmt::format("Rewards: {} experience and {} {}", experience, currency,
                      CurrencyCode(Currency::Standard)),
          "rewards");
    Stage(Holdings(), "holdings-after-duel");
  }

  void PlayMatch(std::optional<int> lastWave) {
    doing = "playing the match";
    isHeroPlaced = false;
    guardiansOrdered = 0;
    upgrades = 0;
    cardsPlayed = 0;
    int shownWave = 0;
    double nextAttack = 0;
    while (!IsOver()) {
      const MatchContext& match = MatchContext::Current();
      if (match.wave > shownWave) {
        shownWave = match.wave;
        doing = fmt::format("playing wave {}", shownWave);
        Stage(fmt::format("Wave {}", shownWave), fmt::format("wave-{:02}", shownWave));
        if (lastWave && shownWave >= *lastWave) {
          Stage(fmt::format("Stopped at wave {}, as asked", shownWave), "stopped");
          return;
        }
      }
      if (match.phase == MatchPhase::Build) {
        if (!isHeroPlaced && OwnHero()) {
          isHeroPlaced = true;
          Stage("The hero stands in the lane", "hero");
        } else if (!isHeroPlaced) {
          PlaceHero();
        } else {
          SpendGold();
        }
      } else if (match.phase == MatchPhase::Combat && Time::Real() >= nextAttack) {
        nextAttack = Time::Real() + kAttackEverySeconds;
        // The banner that ends the match may cover the hand and the hero's panel in the midst of a move.
        try {
          ClickIfShown("Hero Panel/Attack");
          PlayCard();
        } catch (const DriverError&) {
          if (!IsOver()) throw;
        }
      }
      player.Wait(kThinkSeconds);
    }
    const bool isVictory = player.Sees("End Banner/Victory");
    Stage(isVictory ? "Victory" : "Defeat", isVictory ? "victory" : "defeat");
    doing = "leaving the match for its results";
    player.Click("End Banner/Continue");
    player.WaitFor("Match Results 1v1", kMatchLoadSeconds);
    player.Wait(kLoadingFadeSeconds);
    Stage("Results", "results");
  }

  // On the nearest attacker in the own lane that is in view, the first card that the plasma pays for.
  void PlayCard() {
    std::optional<Vec2> target;
    float nearest = 0;
    const Handle<UnitInfo> hero = OwnHero();
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (!hero || unit->faction != UnitFaction::Attacker || unit->currentLane != OwnLane() ||
          !unit->IsAlive())
        continue;
      const float distance = glm::distance(unit->Position(), hero->Position());
      if (target && distance >= nearest) continue;
      try {
        target = player.PointOf(unit->Position());
        nearest = distance;
      } catch (const DriverError&) {
        // Out of view, so out of reach of a tap.
      }
    }
    if (!target) return;
    for (int card = 1; card <= kCardsInHand; ++card) {
      if (!ClickIfShown(fmt::format("Card Hand/Card {}", card))) continue;
      player.ClickAt(*target);
      if (++cardsPlayed == 1) Stage("Played a card", "card");
      return;
    }
  }

  static LaneId OwnLane() { return PrototypeLogic::PlayerMatchData()->LaneID(); }

  static std::vector<Handle<UnitInfo>> OwnUnits() {
    std::vector<Handle<UnitInfo>> own;
    if (!PrototypeLogic::PlayerMatchData()) return own;
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->faction == UnitFaction::Defender && unit->CreatorLaneID() == OwnLane() && unit->IsAlive())
        own.push_back(unit);
    }
    return own;
  }

  static Handle<UnitInfo> OwnHero() {
    for (const Handle<UnitInfo>& unit : OwnUnits()) {
      if (unit->IsHero()) return unit;
    }
    return {};
  }

  // Whether the place was in view to be tapped.
  bool TapAt(Vec3 point) {
    std::optional<Vec2> pixel;
    try {
      pixel = player.PointOf(point);
    } catch (const DriverError&) {
      return false;
    }
    player.ClickAt(*pixel);
    return true;
  }

  void PlaceHero() {
    for (const Vec3& dot : ShownConstructionDots(DotOrder::FromTheMiddle)) {
      if (!TapAt(dot)) continue;
      if (Within(kAnswerSeconds, [] { return static_cast<bool>(OwnHero()); })) {
        isHeroPlaced = true;
        Stage("Placed the hero", "hero");
        return;
      }
    }
  }

  // As the scripted players do: first enough guardians for the wave, then upgrades, cheapest first.
  void SpendGold() {
    const int wave = MatchContext::Current().wave;
    if (SensibleStrategy::WantsAnotherGuardian(guardiansOrdered, wave) && BuildGuardian()) return;
    if (!UpgradeGuardian()) BuildGuardian();
  }

  bool BuildGuardian() {
    for (int tried = 0; tried < kGuardianSlots && IsBuilding(); ++tried) {
      const std::string tile =
          fmt::format("Guardian Picker/Slot {}/Picture", (guardiansOrdered + tried) % kGuardianSlots + 1);
      if (!ClickWhileBuilding(tile, 0)) continue;
      player.Frames(2);
      for (const Vec3& dot : ShownConstructionDots(DotOrder::FromTheMiddle)) {
        if (!IsBuilding()) return false;
        if (!TapAt(dot)) continue;
        if (ClickWhileBuilding("Guardian Picker/Confirm Placement", kPlacementSeconds)) {
          if (++guardiansOrdered == 1) Stage("Built a guardian", "guardian");
          return true;
        }
      }
      ClickWhileBuilding("Guardian Picker/Cancel Placement", 0);
    }
    return false;
  }

  // Whether it found something to upgrade, even if the gold does not suffice yet. The cheapest that the gold
  // pays for first; when the panel offers another guardian's dearer step, the next.
  bool UpgradeGuardian() {
    std::vector<std::pair<int, Handle<UnitInfo>>> offers;
    for (const Handle<UnitInfo>& unit : OwnUnits()) {
      if (unit->IsHero()) continue;
      const ContentManager::Units upgrades = ContentManager::GetGuardianUpgrades(unit->Data());
      if (!upgrades.empty() && upgrades.front()) offers.emplace_back(upgrades.front()->goldCost, unit);
    }
    if (offers.empty()) return false;
    std::ranges::stable_sort(offers, {}, &std::pair<int, Handle<UnitInfo>>::first);
    for (const auto& [cost, unit] : offers) {
      if (cost > PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() || !IsBuilding()) break;
      if (!unit || !TapAt(WhereAHandTaps(*unit))) continue;
      // By its panel: a hero skill's upgrade notice goes by the same name.
      if (ClickWhileBuilding("Guardian Picker/Upgrade", kAnswerSeconds)) {
        if (++upgrades == 1) Stage("Upgraded a guardian", "upgrade");
        return true;
      }
      ClickWhileBuilding("Guardian Picker/Keep", 0);
    }
    return true;
  }

  const AutoplayOptions& options;
  const std::filesystem::path logFile;
  std::ofstream log;
  World world;
  World::Scope scope;
  Device device;
  PlayerDriver player;
  const Clock::time_point started = Clock::now();
  const Clock::time_point deadline =
      started + std::chrono::round<Clock::duration>(Seconds(options.timeLimit));
  Clock::time_point last = started;
  Clock::time_point due = started;
  // For the failure line.
  std::string doing = "starting";
  bool choseGuest = false;
  int pictures = 0;
  // The game places it by itself at the end of the first build phase.
  bool isHeroPlaced = false;
  int guardiansOrdered = 0;
  int upgrades = 0;
  int cardsPlayed = 0;
};

constexpr auto kUsage =
    "[--profile FOLDER] [--screenshots FOLDER] [--time-limit SECONDS] [--last-wave N] [--size WxH] "
    "[--rated-after-practice]";

double PositiveNumber(const std::string& option, const std::string& text) {
  const std::optional<double> number = ParseDouble(text);
  if (!number || *number <= 0) throw std::invalid_argument(fmt::format("{} needs a positive number", option));
  return *number;
}

AutoplayOptions ReadOptions(const std::vector<std::string>& arguments) {
  AutoplayOptions options;
  for (std::size_t i = 0; i < arguments.size();) {
    const std::string& option = arguments[i++];
    if (option == "--rated-after-practice") {
      options.ratedAfterPractice = true;
      continue;
    }
    if (i == arguments.size()) throw std::invalid_argument(fmt::format("{} needs a value", option));
    const std::string& value = arguments[i++];
    if (option == "--profile") {
      options.profile = value;
    } else if (option == "--screenshots") {
      options.screenshots = value;
    } else if (option == "--time-limit") {
      options.timeLimit = PositiveNumber(option, value);
    } else if (option == "--last-wave") {
      const std::optional<int> wave = ParseInt(value);
      if (!wave || *wave < 1) throw std::invalid_argument("--last-wave needs a wave, counted from 1");
      options.lastWave = wave;
    } else if (option == "--size") {
      const std::vector<std::string> sides = Split(value, "x");
      const glm::ivec2 size(ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0));
      if (sides.size() != 2 || size.x <= 0 || size.y <= 0)
        throw std::invalid_argument("a size reads 1280x720");
      options.size = size;
    } else {
      throw std::invalid_argument(fmt::format("unknown argument {}; see --help", option));
    }
  }
  return options;
}

int Run(const std::vector<std::string>& arguments) {
  const AutoplayOptions options = ReadOptions(arguments);
  return Autoplay(options);
}

}  // namespace

int Autoplay(const AutoplayOptions& options) {
  for (const std::filesystem::path& folder : {options.profile, options.screenshots}) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
  }
  return AutoplayRun(options).Play();
}

VORRAK_TOOL({"autoplay", kUsage,
             "Plays one practice match off screen, from the title screen to the results, on the servers that "
             "run on this machine, with a line and a picture for each stage; then, if asked, a rated duel "
             "to its rewards",
             &Run});

}  // namespace vorrak
