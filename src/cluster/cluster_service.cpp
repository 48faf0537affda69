/*
 * Starts instances for lobbies and follows each until its process has ended. Requests come over
 * the lobbies' link, while instances report through InstanceDoor, a second link. OnStartInstance
 * launches a process and leaves the request open; OnListening answers it and marks the instance as
 * running. Watch runs each frame, collects ended processes and enforces the deadlines for starting
 * and stopping. An entry leaves the instances map only in OnEnded, so an instance that is stopping
 * still takes up its port and a place in the capacity.
 */
#include "cluster/cluster_service.h"

#include <sodium.h>

#include "engine/describe.h"
#include "engine/text.h"
#include "engine/world.h"

namespace vorrak {
namespace {

constexpr int kMostLobbies = 32;

void HostOrThrow(LinkServer& link, const HostOptions& options) {
  if (const ConnectionError error = link.Host(options); error != ConnectionError::NoError) {
    throw std::runtime_error(
        fmt::format("cannot listen on {}:{}: {}", options.bindAddress, options.port, EnumName(error)));
  }
}

std::vector<std::string> ArgumentsOf(const std::string& commandLine) {
  // The process gets its arguments as C strings, which end at a NUL, so it would see less than
  // what was checked here.
  if (commandLine.find('\0') != std::string::npos) throw std::runtime_error("The command line holds a NUL");
  // Splits without regard to quotes, so no argument can hold a space. The empty pieces between
  // doubled spaces are dropped below.
  std::vector<std::string> arguments = Split(commandLine, " ");
  std::erase(arguments, "");
  return arguments;
}

// Empty when the arguments name none. Throws for one that could lie outside the working folder.
std::filesystem::path LogFileOf(const std::vector<std::string>& arguments) {
  constexpr std::string_view kFlag = "-logfile";
  const auto flag = std::ranges::find(arguments, kFlag);
  if (flag == arguments.end()) return {};
  // The end is tested first, since flag[1] below needs an argument after the flag. A second flag
  // is refused because only the first one's path would be checked.
  if (flag + 1 == arguments.end() || std::ranges::count(arguments, kFlag) > 1) {
    throw std::runtime_error("The command line must name one log file");
  }
  const std::filesystem::path path = flag[1];
  // Compares whole parts of the path: "logs/../../x" is refused, while "a..b.log" passes.
  if (path.is_absolute() || std::ranges::count(path, std::filesystem::path("..")) > 0) {
    throw std::runtime_error("The log file must be inside the cluster's folder");
  }
  return path;
}

}  // namespace

// Where the instances report. It is apart from the lobbies' link and has a key of its own, so an instance
// cannot start others.
class InstanceDoor : public Object {
 public:
  static void Describe(Type<InstanceDoor>& type) {
    type.Call("Listening", &InstanceDoor::OnListening, From::Client);
  }

  explicit InstanceDoor(int capacity) {
    // Each door draws a new random key. Its hex text is the secret on both sides: the link takes
    // it here, and Launch puts it in each assignment.
    KeyBytes bytes;
    randombytes_buf(bytes.data(), bytes.size());
    key = fmt::format("{:02x}", fmt::join(bytes, ""));
    link.AddListener(*this);
    // Twice the capacity, for an instance may be back before its broken link has been noticed. Every instance
    // comes from this machine's own address, and a burst of starts has as many mid-handshake, so all the room
    // may be unproven at once; the door listens only on loopback and takes only holders of its key.
    const int room = 2 * capacity;
    HostOrThrow(link, {.maxConnections = room,
                       .key = TokenKey::FromSecret(key),
                       .maxUnprovenPerAddress = room,
                       .maxUnproven = room});
  }

  std::string key;
  LinkServer link{Audience::Cluster};
  Event<int, Peer> Listening;

 private:
  void OnListening(CallInfo call) {
    // The id comes from the account of the sender's link. One that is missing or no number becomes
    // 0, which matches no instance because ids start at 1.
    Listening.Raise(ParseInt(link.AccountOf(call.sender).value_or("")).value_or(0), call.sender);
  }
};

VORRAK_TYPE(ClusterService);
VORRAK_TYPE(InstanceDoor);

void ClusterService::Describe(Type<ClusterService>& type) {
  type.Call("StartInstance", &ClusterService::OnStartInstance, From::Client);
}

// The later members read options, not given, which has been moved from; options must stay declared
// before them.
ClusterService::ClusterService(ClusterOptions given, Launcher& launcher)
    : options(std::move(given)),
      launcher(launcher),
      node{.id = 1, .publicAddress = options.publicAddress},
      door(std::make_unique<InstanceDoor>(options.capacity)) {
  door->Listening.Add(*this, &ClusterService::OnListening);
  lobbies.AddListener(*this);
  lobbies.PeerConnected.Add(*this, [this](Peer lobby) { lobbies.Call("NodeUpdated", lobby, node); });
  // Listens only once the handlers are in place, so that the first lobby is told of the node too.
  HostOrThrow(lobbies, {options.port, kMostLobbies, options.bindAddress, TokenKey::FromSecret(options.key)});
  World::Current().On(FramePhase::Update).Add(*this, &ClusterService::Watch);
}

// Defined here, where InstanceDoor is a complete type, as the unique_ptr needs for deleting it.
ClusterService::~ClusterService() = default;

void ClusterService::BeginShutdown() {
  // Makes Launch refuse from now on. The entries go only as Watch reaps their processes, so the
  // world's frames must run on until HasShutDown.
  isShuttingDown = true;
  for (auto& [id, instance] : instances) Stop(instance, "The cluster is shutting down");
}

void ClusterService::OnStartInstance(int requestId, const std::string& type, const std::string& commandLine,
                                     CallInfo call) {
  try {
    Instance& instance = Launch(type, commandLine);
    instance.lobby = call.sender;
    // A start that succeeds is answered later, when the instance listens, is stopped or ends.
    instance.unansweredRequest = requestId;
    LogInfo("Started instance {} as process {} on port {}", instance.info.id, instance.info.processId,
            instance.info.port);
    UpdateNode();
  } catch (const std::runtime_error& error) {
    // A failed spawn lands here too, as std::system_error is a std::runtime_error.
    LogWarning("Refused to start an instance: {}", error.what());
    lobbies.Call("StartFinished", call.sender, requestId, std::optional<ClusterInstance>(), error.what());
  }
}

void ClusterService::OnListening(int instanceId, Peer link) {
  const auto found = instances.find(instanceId);
  if (found == instances.end()) return;
  Instance& instance = found->second;
  // Stored in any state, so that an instance back on a new link can be told to stop over it.
  instance.link = link;
  // A late report must not turn a stopping instance back into a running one.
  if (instance.info.state != ClusterInstanceState::Starting) return;
  SetState(instance, ClusterInstanceState::Running);
  Answer(instance, "");
}

void ClusterService::Watch() {
  for (int processId : launcher.Reap()) OnEnded(processId);
  UpdateNode();

  for (auto& [id, instance] : instances) {
    // A running instance's deadline is left over from its start and has no effect. With the
    // default timeouts, one that never listens is stopped after 60 seconds and killed after 70.
    if (Time::Real() < instance.deadline) continue;
    if (instance.info.state == ClusterInstanceState::Starting) {
      Stop(instance, "The instance did not listen in time");
    } else if (instance.info.state == ClusterInstanceState::Stopping) {
      launcher.Kill(instance.info.processId);
    }
  }
}

void ClusterService::OnEnded(int processId) {
  const auto found =
      std::ranges::find(instances, processId, [](auto& entry) { return entry.second.info.processId; });
  if (found == instances.end()) return;
  LogInfo("Instance {} ended", found->first);
  // The lobby is told before the erase, while the entry still names it.
  SetState(found->second, ClusterInstanceState::Stopped);
  Answer(found->second, "The instance ended before it listened");
  instances.erase(found);
}

ClusterService::Instance& ClusterService::Launch(const std::string& type, const std::string& commandLine) {
  const auto executable = options.executables.find(type);
  if (executable == options.executables.end()) throw std::runtime_error("Unknown instance type");
  if (isShuttingDown) throw std::runtime_error("The cluster is shutting down");
  if (InstanceCount() >= options.capacity) throw std::runtime_error("The cluster is at its capacity");

  LaunchOrder order{executable->second, ArgumentsOf(commandLine), options.workingFolder};
  // Checked before a port is taken or a process started, so a refused command line leaves neither
  // behind.
  order.logFile = LogFileOf(order.arguments);
  const int id = ++lastInstanceId;
  order.assignment = {id, options.instanceBindAddress, TakePort(), door->link.Port(), door->key};
  const ClusterInstance info{id, node, launcher.Launch(order), order.assignment.port, commandLine};
  // A std::map keeps its entries in place, so the returned reference stays good while others are
  // added.
  return instances[id] = {.info = info, .deadline = Time::Real() + options.startTimeoutSeconds};
}

// Goes round the range, so that a late packet for one match does not reach the next.
int ClusterService::TakePort() {
  const int portCount = options.lastInstancePort - options.firstInstancePort + 1;
  for (int tried = 0; tried < portCount; ++tried) {
    // With ports 7300 to 7799, offset 499 gives 7799 and the next call starts again at 7300.
    const int port =
        options.firstInstancePort + std::exchange(nextPortOffset, (nextPortOffset + 1) % portCount);
    // An instance that has just started may not have bound its port yet, and the probe alone would
    // find it free.
    const bool isOurs =
        std::ranges::any_of(instances, [&](auto& entry) { return entry.second.info.port == port; });
    if (!isOurs && launcher.IsPortFree(options.instanceBindAddress, port)) return port;
  }
  throw std::runtime_error("No port is free");
}

void ClusterService::Stop(Instance& instance, const std::string& reason) {
  // A second call must not push the deadline back.
  if (instance.info.state == ClusterInstanceState::Stopping) return;
  LogInfo("Stopping instance {}: {}", instance.info.id, reason);
  if (door->link.IsConnected(instance.link)) {
    door->link.Call("Stop", instance.link);
  } else {
    launcher.Terminate(instance.info.processId);
  }
  instance.deadline = Time::Real() + options.stopTimeoutSeconds;
  SetState(instance, ClusterInstanceState::Stopping);
  Answer(instance, reason);
}

void ClusterService::SetState(Instance& instance, ClusterInstanceState state) {
  const ClusterInstanceState previous = std::exchange(instance.info.state, state);
  instance.info.node = node;
  lobbies.Call("InstanceUpdated", instance.lobby, instance.info, previous);
}

void ClusterService::Answer(Instance& instance, const std::string& error) {
  // Clears the request as it reads it, so it is answered once: after Stop has answered a late
  // start, the call from OnEnded sends nothing.
  if (const std::optional<int> request = std::exchange(instance.unansweredRequest, std::nullopt)) {
    lobbies.Call("StartFinished", instance.lobby, *request, std::optional(instance.info), error);
  }
}

void ClusterService::UpdateNode() {
  const auto state =
      InstanceCount() < options.capacity ? ClusterNodeState::Available : ClusterNodeState::Full;
  // Called each frame, but sends only on a change, such as the step from 63 to 64 instances at a
  // capacity of 64.
  if (std::exchange(node.state, state) != state) lobbies.Call("NodeUpdated", lobbies.Peers(), node);
}

}  // namespace vorrak
