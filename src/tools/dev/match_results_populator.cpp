/*
 * Copies made-up results and guardian usage into the static stores of the results panel manager,
 * and sets the match type in the shared match settings. The work is done once, in Start, and only
 * if the component is allowed to populate. The command sets up the match settings first, then
 * instantiates an object with the populator, runs a frame and prints what the stores hold.
 */
#include "tools/dev/match_results_populator.h"

#include <fmt/format.h>

#include <array>

#include "content/match_settings.h"
#include "engine/describe.h"
#include "engine/engine.h"
#include "engine/logging.h"
#include "services/match/match_results_panel_manager.h"
#include "services/service.h"
#include "tools/dev/tool_world.h"
#include "tools/tool_command.h"

namespace vorrak {

VORRAK_TYPE(MatchResultsPopulator);

void MatchResultsPopulator::Describe(Type<MatchResultsPopulator>& type) {
  type.Field("canPopulate", &MatchResultsPopulator::canPopulate)
      .Field("matchType", &MatchResultsPopulator::matchType)
      .Field("results", &MatchResultsPopulator::results)
      .Field("guardianUsage1", &MatchResultsPopulator::guardianUsage1)
      .Field("guardianUsage2", &MatchResultsPopulator::guardianUsage2)
      .Field("guardianUsage3", &MatchResultsPopulator::guardianUsage3)
      .Field("guardianUsage4", &MatchResultsPopulator::guardianUsage4)
      .Field("guardianUsage5", &MatchResultsPopulator::guardianUsage5)
      .Field("guardianUsage6", &MatchResultsPopulator::guardianUsage6);
}

int MatchResultsPopulator::PlayerCount(MatchType matchType) {
  switch (matchType) {
    case MatchType::ThreeVsThree:
      return 6;
    case MatchType::TwoVsTwo:
      return 4;
    default:
      return 2;
  }
}

const std::vector<std::string>& MatchResultsPopulator::GuardiansOf(int player) const {
  // Pointers keep the lists from being copied, which matters because a reference to one of them is
  // returned.
  const std::array lists{&guardianUsage1, &guardianUsage2, &guardianUsage3,
                         &guardianUsage4, &guardianUsage5, &guardianUsage6};
  // Players count from 0, so player 2 gets guardianUsage3. A number outside 0 to 5 throws, a
  // negative one too, since the cast makes it huge.
  return *lists.at(static_cast<std::size_t>(player));
}

void MatchResultsPopulator::Start() {
  if (!canPopulate) return;
  int players = PlayerCount(matchType);
  // Too few results lower the count instead of failing: three against three with 4 results stores
  // those 4. Surplus results are left out, so two against two with 5 also stores 4.
  if (static_cast<int>(results.size()) < players) {
    LogWarning("{} needs {} results but has {}; only those are stored", matchType, players, results.size());
    players = static_cast<int>(results.size());
  }
  GuardianMatchUsage usage;
  for (int player = 0; player < players; ++player) {
    // The position ties a result to its guardian list, and the account ID is the key by which the
    // usage is looked up later.
    usage.InitializeUsage(results[static_cast<std::size_t>(player)].accountID, GuardiansOf(player));
  }
  // Replaces what an earlier match left in the store rather than adding to it.
  MatchResultsPanelManager::MatchResultValues().assign(results.begin(), results.begin() + players);
  MatchResultsPanelManager::GuardianUsage() = std::move(usage);
  if (const Handle<MatchSettings>& settings = Service::MatchSettings()) {
    settings->MatchType = matchType;
  } else {
    LogWarning("There are no match settings to take the match type {}", matchType);
  }
}

namespace {

int RunResultsPopulator(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("name at most one template or YAML file");
  ToolWorld world;
  GameObject& services = GameObject::Create("Services");
  // The settings must exist before the populator starts, or it could only warn that the match type
  // has nowhere to go.
  Service::MatchSettings() = services.AddComponent<MatchSettings>();
  GameObject& made = InstantiateFrom(arguments.empty() ? "tools/made_up_results" : arguments[0]);
  if (!made.GetComponent<MatchResultsPopulator>()) {
    throw std::invalid_argument("that object has no MatchResultsPopulator");
  }
  // Start runs within this frame, so the stores are read only after it.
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

VORRAK_TOOL({"results-populator", "[TEMPLATE|FILE.yaml]",
             "Stores made-up match results for the lobby's results screen and lists what was stored",
             &RunResultsPopulator});

}  // namespace
}  // namespace vorrak
