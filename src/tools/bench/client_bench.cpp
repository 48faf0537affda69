#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>

#include "client_match/hud/lane_switching.h"
#include "client_match/model/prototype_logic.h"
#include "device/device.h"
#include "engine/engine.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "tools/bench/bench.h"
#include "tools/on_screen_match.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr std::int64_t kSeed = 1;
constexpr int kLanes = 6;
constexpr int kEndlessResistance = 1'000'000;
// Of the match's 21, so that the lanes hold the most and strongest units.
constexpr int kLateWave = 18;
// Into the combat, when the waves have met the guardians.
constexpr double kCombatSeconds = 12;
// For the camera to arrive at the chosen lane.
constexpr double kSwitchSeconds = 2;
constexpr int kUpdateFrames = 300;
constexpr int kDrawnFrames = 60;
constexpr double kMostMatchSeconds = 30 * 60;

// The lane with the most living units, by the server's count.
LaneId BusiestLane() {
  std::map<LaneId, int> counts;
  for (const Handle<UnitInfo>& unit : ServerGameLogic::AliveUnits()) {
    if (unit) ++counts[unit->GetLaneID()];
  }
  if (counts.empty()) throw std::runtime_error("no lane holds a unit");
  return std::ranges::max_element(counts, {}, [](const auto& lane) { return lane.second; })->first;
}

// What one timed frame cost the thread: whether a slow frame did more work, was put off the processor or
// touched memory for the first time.
struct FrameCost {
  double wallMs = 0;
  double processorMs = 0;
  long switchedOut = 0;  // involuntarily
  long waited = 0;
  long pageFaults = 0;
};

class FrameCostWatch {
 public:
  FrameCostWatch() {
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processorStart);
    getrusage(RUSAGE_THREAD, &usageStart);
  }

  FrameCost Stop(double wallMs) const {
    timespec processorEnd{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processorEnd);
    rusage usageEnd{};
    getrusage(RUSAGE_THREAD, &usageEnd);
    return {
        .wallMs = wallMs,
        .processorMs = static_cast<double>(processorEnd.tv_sec - processorStart.tv_sec) * 1e3 +
                       static_cast<double>(processorEnd.tv_nsec - processorStart.tv_nsec) / 1e6,
        .switchedOut = usageEnd.ru_nivcsw - usageStart.ru_nivcsw,
        .waited = usageEnd.ru_nvcsw - usageStart.ru_nvcsw,
        .pageFaults = usageEnd.ru_minflt - usageStart.ru_minflt + usageEnd.ru_majflt - usageStart.ru_majflt};
  }

 private:
  timespec processorStart{};
  rusage usageStart{};
};

// With VORRAK_BENCH_FRAMES naming a file, each timed frame's cost goes there, one line a frame.
void WriteFrameCosts(const std::vector<FrameCost>& costs) {
  const char* path = std::getenv("VORRAK_BENCH_FRAMES");
  if (!path) return;
  std::ofstream file(path);
  file << "frame wall_ms processor_ms switched_out waited page_faults\n";
  for (std::size_t frame = 0; frame < costs.size(); ++frame) {
    const FrameCost& cost = costs[frame];
    file << fmt::format("{} {:.3f} {:.3f} {} {} {}\n", frame, cost.wallMs, cost.processorMs, cost.switchedOut,
                        cost.waited, cost.pageFaults);
  }
  if (!file) throw std::runtime_error(fmt::format("cannot write the frames' costs to {}", path));
}

double Percentile(std::vector<double> values, int percent) {
  std::ranges::sort(values);
  return values.at(values.size() * percent / 100);
}

// The match scene as a player on lane 0 sees it, at 1280 by 720, watching the busiest lane of a late wave
// of a 3v3 in which every lane but its own builds and fights.
Figures MeasureClient() {
  std::vector<ScriptedMatch::Seat> seats = {{.isOnScreen = true}};
  for (int lane = 1; lane < kLanes; ++lane) seats.push_back({Strategy::Sensible, lane / 2});
  ScriptedMatch match(seats, kSeed);
  World& server = match.Server();
  World& screen = *match.ScreenWorld();
  {
    const World::Scope scope(server);
    TugOfWar& tugOfWar = *FindComponent<TugOfWar>();
    tugOfWar.teamAResistance = tugOfWar.teamBResistance = kEndlessResistance;
  }
  std::optional<Device> device;
  {
    const World::Scope scope(screen);
    device.emplace(screen,
                   DeviceOptions{.window = {.size = {1280, 720}, .isOffscreen = !Window::HasDisplay()},
                                 .hasSound = false,
                                 .drawsEveryFrame = false});
  }
  ShowSeat(match, 0, kLanes);

  double matchSeconds = 0;
  const auto step = [&] {
    if (match.IsOver() || (matchSeconds += ScriptedMatch::kFrame) > kMostMatchSeconds)
      throw std::runtime_error("the match ended before its late waves");
    match.StepServer();
    match.StepPlayers();
  };
  const auto stepScreen = [&] {
    const World::Scope scope(screen);
    screen.Step(ScriptedMatch::kFrame);
    if (screen.HasQuit()) throw std::runtime_error("the match scene quit");
  };
  const auto serverContext = [&] {
    const World::Scope scope(server);
    return MatchContext::Current();
  };
  for (double combat = 0; combat < kCombatSeconds;) {
    step();
    stepScreen();
    const MatchContext context = serverContext();
    if (context.wave >= kLateWave && context.phase == MatchPhase::Combat) combat += ScriptedMatch::kFrame;
  }

  LaneId lane = 0;
  {
    const World::Scope scope(server);
    lane = BusiestLane();
  }
  {
    const World::Scope scope(screen);
    // The lane buttons' own path, as a press of the lane map.
    FindComponent<LaneSwitchingView>()->OnButtonClicked(lane);
  }
  for (double waited = 0; waited < kSwitchSeconds; waited += ScriptedMatch::kFrame) {
    step();
    stepScreen();
  }
  {
    const World::Scope scope(screen);
    if (PrototypeLogic::Instance()->LanePlayerIsLookingAt() != lane)
      throw std::runtime_error(fmt::format("the camera did not move to lane {}", lane));
  }

  std::vector<double> updates;
  std::vector<FrameCost> costs;
  for (int frame = 0; frame < kUpdateFrames; ++frame) {
    step();
    const FrameCostWatch costWatch;
    const Stopwatch watch;
    stepScreen();
    updates.push_back(watch.Seconds() * 1000);
    costs.push_back(costWatch.Stop(updates.back()));
  }
  WriteFrameCosts(costs);

  int drawCalls = 0;
  double drawnSeconds = 0;
  for (int frame = 0; frame < kDrawnFrames; ++frame) {
    step();
    const World::Scope scope(screen);
    const Stopwatch watch;
    screen.Step(ScriptedMatch::kFrame);
    drawCalls = std::max(drawCalls, device->DrawFrame());
    // Waits for whatever the driver still has queued.
    if (frame == kDrawnFrames - 1) device->Capture();
    drawnSeconds += watch.Seconds();
  }
  std::size_t units = 0;
  {
    const World::Scope scope(server);
    for (const Handle<UnitInfo>& unit : ServerGameLogic::AliveUnits())
      units += unit && unit->GetLaneID() == lane;
  }
  return {{"update_p99_ms", Percentile(updates, 99)},
          {"draw_calls", static_cast<double>(drawCalls)},
          {"software_fps", kDrawnFrames / drawnSeconds},
          {"lane_units", static_cast<double>(units)}};
}

}  // namespace

VORRAK_BENCH_AREA("client", MeasureClient);

}  // namespace vorrak
