/*
 * Runs a program's frames and owns its one object per type. Run measures real time and calls Step,
 * which makes the world current, advances the clocks and walks the phases in the order of the
 * enum. Quit only records an exit code: the end of a Step then raises Quitting once, and that ends
 * Run's loop.
 */
#include "engine/world.h"

#include <chrono>
#include <csignal>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "engine/scene_graph.h"
#include "engine/scheduler.h"

namespace vorrak {
namespace {

// After a stall, game time does not try to catch up in one leap.
constexpr double kLongestGameFrame = 1.0 / 3;

// The only state outside a world: which one is running, and whether the process was told to stop.
thread_local World* current = nullptr;
// Set inside a signal handler, where little else may be touched. Run polls it before each frame.
volatile std::sig_atomic_t isStopRequested = 0;

}  // namespace

World::Scope::Scope(World& world) : previous(std::exchange(current, &world)) {}

World::Scope::~Scope() {
  current = previous;
}

World::World(WorldOptions worldOptions) : options(std::move(worldOptions)) {
  // Made first, so that they outlast everything that uses them.
  Get<SceneGraph>();
  Get<detail::Scheduler>();
}

World::~World() {
  Scope scope(*this);
  Expire();
  Get<SceneGraph>().DestroyRoots(false);
  Get<SceneGraph>().DestroyPending();
  Get<detail::Scheduler>().StopAll();
  for (Event<>& phase : phases) phase.Clear();
  // The list is read afresh on each turn, so a local that some destructor creates on the way is
  // destroyed as well.
  while (!creationOrder.empty()) {
    const Local local = creationOrder.back();
    creationOrder.pop_back();
    local.destroy(locals[local.slot]);
    locals[local.slot] = nullptr;
  }
}

World& World::Current() {
  if (!current) throw std::logic_error("no world is current");
  return *current;
}

World* World::CurrentIfAny() {
  return current;
}

std::size_t World::SlotOf(std::type_index type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::size_t> slots;
  const std::lock_guard lock(mutex);
  // The size is read before the insertion, so the first type gets 0 and the next gets 1, while a
  // known type keeps its number. Worlds on all threads share the table, hence the lock.
  return slots.try_emplace(type, slots.size()).first->second;
}

void World::Keep(std::size_t slot, void* local, void (*destroy)(void*)) {
  if (slot >= locals.size()) locals.resize(slot + 1);
  locals[slot] = local;
  creationOrder.push_back({slot, destroy});
}

void World::Step(double seconds) {
  Scope scope(*this);
  // With a time scale of 1, a stall of 2 seconds moves game time by a third of a second, but real
  // time by the full 2.
  const double gameSeconds = std::min(seconds, kLongestGameFrame) * timeScale;
  ++frame;
  realTime += seconds;
  gameTime += gameSeconds;
  realDelta = static_cast<float>(seconds);
  gameDelta = static_cast<float>(gameSeconds);

  SceneGraph& graph = Get<SceneGraph>();
  detail::Scheduler& scheduler = Get<detail::Scheduler>();
  Get<SceneLoader>().LoadPending();
  for (std::size_t index = 0; index < phases.size(); ++index) {
    const auto phase = static_cast<FramePhase>(index);
    if (phase == FramePhase::Start) graph.StartPending();
    if (phase == FramePhase::Update) graph.Update();
    if (phase == FramePhase::Routines) scheduler.ResumeDue(false);
    if (phase == FramePhase::LateUpdate) graph.LateUpdate();
    if (phase == FramePhase::EndOfFrame) scheduler.ResumeDue(true);
    if (phase == FramePhase::Destroy) graph.DestroyPending();
    phases[index].Raise();
  }
  if (exitCode && !std::exchange(hasRaisedQuitting, true)) Quitting.Raise();
}

int World::Run() {
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::duration<double>;
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { isStopRequested = 1; });
  std::signal(SIGPIPE, SIG_IGN);

  Clock::time_point last = Clock::now();
  Clock::time_point due = last;
  while (!hasRaisedQuitting) {
    if (isStopRequested) Quit();
    const Clock::time_point now = Clock::now();
    Step(Duration(now - std::exchange(last, now)).count());
    if (targetFrameRate <= 0) continue;
    // At 60 frames a second the due time moves on by about 16.7 ms from its last value, not from
    // now, so small delays do not add up. After a late frame it becomes now, which prevents a
    // burst of short frames.
    due = std::max(due + std::chrono::round<Clock::duration>(Duration(1.0 / targetFrameRate)), now);
    if (!hasRaisedQuitting) std::this_thread::sleep_until(due);
  }
  return ExitCode();
}

void World::Quit(int code) {
  if (!exitCode) exitCode = code;
}

}  // namespace vorrak
