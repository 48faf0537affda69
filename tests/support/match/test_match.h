#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/backend/test_backend.h"
#include "support/net/world_group.h"
#include "tools/scripted_player/match_lineup.h"
#include "tools/scripted_player/scripted_player.h"

namespace vorrak {

struct MatchPlan {
  // By lane: a human's name, or "bot". Each human gets an account with the starter bundle.
  std::vector<std::string> lanes{"ada", "bot"};
  // For the first of the bots; the server makes up the others.
  std::vector<PlayerLoadoutData> bots;
  bool isPractice = false;
  bool isOnboarding = false;
  // Takes no tokens, and seats whoever comes as the settings say.
  bool isLocal = false;
  // Rows of asset ids for each wave, in place of the game's waves. The match ends after the last.
  std::vector<std::vector<std::vector<std::string>>> waves;
  // YAML keys laid over the server's scene: "Logic/TugOfWar: {teamAResistance: 20}".
  std::string sceneOverrides;
  // The first build phase lasts 20 seconds in place of 40, and the others 10 in place of 15.
  bool isBrisk = true;
  std::int64_t seed = 1;
};

// A scripted player with the world that it lives in.
struct MatchSeat {
  ScriptedPlayer* operator->() const { return &player; }

  LoggedWorld& world;
  ScriptedPlayer& player;
};

// The real match server on the game's own data, with the real backend, in one thread on a virtual clock.
// Scripted players join through `Join`; any other client is a world of `group` that is logged in with
// `backend.LogIn(world, name)` and connects to `Address()`.
class TestMatch {
 public:
  explicit TestMatch(MatchPlan plan = {});

  // The `main` of a match server's world, for a TestCluster or any other world whose arguments name a match.
  static void RunServer(World& world, TestBackend& backend, const MatchPlan& plan = {});
  // Of the plan's waves, for a backend to serve in place of the game's.
  static std::string FormationDocument(const MatchPlan& plan);
  // Copies the game's assets to that folder, changed so that a match begins in combat and ends after one
  // wave of one attacker; a backend and a match server started on them play a short match. Gives the folder.
  static std::filesystem::path CopyShortMatchAssets(const std::filesystem::path& folder);

  Endpoint Address() const;
  std::string AccountOf(const std::string& name) { return backend.CreatePlayer(name).playerId; }
  PlayerLoadoutData LoadoutOf(const std::string& name);

  // Logs in under that name, and registers with its own loadout unless given another.
  MatchSeat Join(const std::string& name, Strategy strategy = Strategy::Sensible,
                 std::optional<PlayerLoadoutData> loadout = {});
  // Every human of the plan.
  std::vector<MatchSeat> JoinAll(Strategy strategy = Strategy::Sensible);

  // Each gives whether that happened within so many seconds.
  [[nodiscard]] bool RunUntilLogged(std::string_view text, double seconds = 120);
  [[nodiscard]] bool RunUntilBuildPhase(int wave, double seconds = 240);
  [[nodiscard]] bool RunUntilCombat(double seconds = 120);
  [[nodiscard]] bool RunUntilServerQuits(double seconds = 600);

  // The server's time-stamped lines.
  std::vector<std::string> EventLog() const;
  // A component of the server's scene. Act on it inside `In(server, ...)`.
  template <class T>
  T& OnServer() {
    return In(server, []() -> T& { return *FindComponent<T>(); });
  }

  const MatchPlan plan;
  TestBackend backend;
  // The standard currency that each human has before the match.
  int startingBalance = 0;
  WorldGroup group;
  LoggedWorld& server;

 private:
  WorldOptions ServerOptions();
};

}  // namespace vorrak
