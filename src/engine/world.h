#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/clock.h"
#include "engine/event.h"
#include "engine/logging.h"

namespace vorrak {

// The steps of a frame, in order.
enum class FramePhase {
  Receive,
  Start,
  Input,
  Update,
  Routines,
  Navigation,
  Triggers,
  Animators,
  LateUpdate,
  EndOfFrame,
  Destroy,
  Send,
  Present,
};

enum class Platform { Desktop, Android, IPhone };

struct WorldOptions {
  // A server leaves out whatever data marks as the client's.
  bool isServer = false;
  // So does a client that nobody watches.
  bool omitsClientData = false;
  // A headless server takes its settings from the command line; any other takes them from its scene.
  bool isHeadless = false;
  // A run from the developer tools.
  bool isEditor = false;
  bool isDevelopmentBuild = false;
  // Set by the asset check: names are verified and templates loaded as soon as data mentions them.
  bool checksAssets = false;
  Platform platform = Platform::Desktop;
  std::vector<std::string> arguments;

  // Searched in order, before the default asset folder.
  std::vector<std::filesystem::path> assetFolders;
  // Where preferences and caches go. Without it they are kept in memory only.
  std::filesystem::path dataFolder;
  // Seeds Random::Shared. Without it, every run differs.
  std::optional<std::int64_t> seed;
  // Makes the calendar virtual: it starts here and advances only with the frames.
  std::optional<DateTime> startDate;
  LogSink log;
  LogContextSink logContext;
};

// Owns everything that one program would keep in statics, so that many can run in one thread.
class World : public Object {
 public:
  // Makes a world the current one for as long as it lasts.
  class Scope {
   public:
    explicit Scope(World& world);
    Scope(const Scope&) = delete;
    ~Scope();

   private:
    World* previous;
  };

  explicit World(WorldOptions options = {});
  World(const World&) = delete;
  ~World() override;

  // Throws when there is none.
  static World& Current();
  static World* CurrentIfAny();

  // Runs one frame of that many seconds, as the current world.
  void Step(double seconds);
  // Steps in real time at the target frame rate until Quit, SIGINT or SIGTERM. Returns the exit code.
  int Run();

  // Ends the run after this frame. The first exit code stands.
  void Quit(int exitCode = 0);
  bool HasQuit() const { return exitCode.has_value(); }
  int ExitCode() const { return exitCode.value_or(0); }

  // Raised every frame, after the engine's own work for that phase.
  Event<>& On(FramePhase phase) { return phases[static_cast<std::size_t>(phase)]; }

  // This world's one `T`, made on first use. They are destroyed after the scenes, latest first.
  template <class T>
  T& Get() {
    static const std::size_t kSlot = SlotOf(typeid(T));
    if (kSlot >= locals.size() || !locals[kSlot]) {
      Scope scope(*this);
      Keep(kSlot, new T(), [](void* local) { delete static_cast<T*>(local); });
    }
    return *static_cast<T*>(locals[kSlot]);
  }

  WorldOptions options;
  int targetFrameRate = 60;
  int qualityLevel = 0;
  // At the end of the frame in which Quit was called.
  Event<> Quitting;
  // True when the program goes into the background, false when it comes back.
  Event<bool> PauseChanged;

 private:
  friend class Time;

  struct Local {
    std::size_t slot;
    void (*destroy)(void* local);
  };

  static std::size_t SlotOf(std::type_index type);
  void Keep(std::size_t slot, void* local, void (*destroy)(void*));

  std::array<Event<>, static_cast<std::size_t>(FramePhase::Present) + 1> phases;
  std::vector<void*> locals;
  std::vector<Local> creationOrder;
  std::optional<int> exitCode;
  bool hasRaisedQuitting = false;

  std::int64_t frame = 0;
  double gameTime = 0;
  double realTime = 0;
  float gameDelta = 0;
  float realDelta = 0;
  float timeScale = 1;
};

// Where a static would be: `static State& Shared() { return PerWorld<State>(); }`.
template <class T>
T& PerWorld() {
  return World::Current().Get<T>();
}

// The current world's one live `T`, for types that scenes hold a single instance of. The instance sets it:
// `InstanceOf<Plasma>() = this`. It reads as empty once that is gone.
template <class T>
Handle<T>& InstanceOf() {
  return PerWorld<Handle<T>>();
}

}  // namespace vorrak
