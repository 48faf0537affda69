#include <fmt/format.h>

#include "content/match_settings.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "services/match/match_results_panel_manager.h"
#include "services/service.h"
#include "tools/dev/match_results_populator.h"
#include "tools/dev/state_machine_rig.h"
#include "tools/dev/tool_world.h"
#include "tools/dev/wave_statistics.h"
#include "tools/tool_command.h"

namespace vorrak {
namespace {

// Ample for the longest of the statistics, which log one wave number a frame.
constexpr double kWaveStatisticsSeconds = 10;
// Long enough for a node's transition to finish.
constexpr int kSettleFrames = 3;

int RunWaveStatistics(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("name at most one match log");
  ToolWorld world;
  GameObject& host = GameObject::Create("Wave Statistics");
  auto& cruncher = host.AddComponent<WaveDataJSONCruncher>();
  if (!arguments.empty()) cruncher.file = arguments[0];
  host.SetActive(true);
  if (!world.StepUntil([&] { return cruncher.IsDone(); }, kWaveStatisticsSeconds)) {
    throw std::runtime_error("the statistics did not finish");
  }
  return cruncher.HasFailed() ? 1 : 0;
}

int RunStateMachineRig(const std::vector<std::string>& arguments) {
  const std::vector<std::string> steps =
      arguments.empty() ? std::vector<std::string>{"0", "1", "2", "3", "Leave"} : arguments;
  ToolWorld world;
  auto& machine =
      *Instantiate(Template("tools/state_machine_rig")).GetComponent<fsm_test::FSMTestStateMachine>();
  world.StepFrames(kSettleFrames);
  fmt::print("in {}\n", machine.CurrentNodeId());
  for (const std::string& step : steps) {
    if (const std::optional<int> version = ParseInt(step)) {
      fmt::print("raise {}\n", *version);
      machine.Raise(*version);
    } else if (const std::optional<NodeResult> result = ParseEnum<NodeResult>(step)) {
      fmt::print("trigger {}\n", step);
      machine.Trigger(*result);
    } else {
      throw std::invalid_argument(fmt::format("'{}' is neither an event version nor a node result", step));
    }
    world.StepFrames(kSettleFrames);
    fmt::print("in {}\n", machine.CurrentNodeId());
  }
  return 0;
}

// A template by its asset path, or a YAML file by its path.
GameObject& InstantiateFrom(const std::string& source) {
  if (!source.ends_with(".yaml")) return Instantiate(Template(source));
  const std::optional<std::string> text = ReadWholeFile(source);
  if (!text) throw std::invalid_argument(fmt::format("{}: cannot be read", source));
  return Instantiate(Value::ParseYaml(*text, source));
}

int RunResultsPopulator(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("name at most one template or YAML file");
  ToolWorld world;
  GameObject& services = GameObject::Create("Services");
  Service::MatchSettings() = services.AddComponent<MatchSettings>();
  GameObject& made = InstantiateFrom(arguments.empty() ? "tools/made_up_results" : arguments[0]);
  if (!made.GetComponent<MatchResultsPopulator>()) {
    throw std::invalid_argument("that object has no MatchResultsPopulator");
  }
  world.StepFrames(1);
  const std::vector<MatchResultsParams>& stored = MatchResultsPanelManager::MatchResultValues();
  fmt::print("{} with {} stored results\n", Service::MatchSettings()->MatchType, stored.size());
  for (const MatchResultsParams& result : stored) {
    fmt::print("{} ({}), {}: {} at wave {}, rating {} -> {}\n", result.userName, result.accountID,
               result.team, result.matchWon ? "won" : "lost", result.waveReached, result.oldPlayerRating,
               result.playerRating);
    for (const auto& [guardian, uses] :
         MatchResultsPanelManager::GuardianUsage().GetUsageForUser(result.accountID)) {
      fmt::print("  {} used {} times\n", guardian, uses);
    }
  }
  return 0;
}

VORRAK_TOOL({"wave-stats", "[waves_info.json]",
             "Logs how long the matches of an exported match log and each of their waves lasted",
             &RunWaveStatistics});
VORRAK_TOOL({"state-machine-rig", "[EVENT|RESULT...]",
             "Steps the test state machine: 0 to 3 raise a dummy event, a node result fires its trigger",
             &RunStateMachineRig});
VORRAK_TOOL({"results-populator", "[TEMPLATE|FILE.yaml]",
             "Stores made-up match results for the lobby's results screen and lists what was stored",
             &RunResultsPopulator});

}  // namespace
}  // namespace vorrak
