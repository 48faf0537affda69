/*
 * Runs instances as child processes and probes whether a port can be bound. Launch spawns a child
 * with its own working folder, a reduced environment and an empty signal mask, then records its id
 * in children. Terminate and Kill signal only ids recorded there, and Reap takes an id out once
 * its process has ended. The destructor kills and collects those that are left.
 */
#include "cluster/process_launcher.h"

#include <netdb.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <system_error>

namespace vorrak {
namespace {

// What a match server reads: its own settings, and what the system, its HTTP client and a sanitizer look
// for. The rest of the service's environment, such as a database address or a mail password, stays behind.
constexpr std::string_view kPassedOn[] = {"VORRAK_BACKEND_URL",
                                          "VORRAK_TRUSTED_CERTIFICATES",
                                          "VORRAK_SERVER_KEY",
                                          "VORRAK_TOKEN_KEY",
                                          "VORRAK_ASSETS",
                                          "PATH",
                                          "HOME",
                                          "TMPDIR",
                                          "TZ",
                                          "LANG",
                                          "LANGUAGE",
                                          "SSL_CERT_FILE",
                                          "SSL_CERT_DIR",
                                          "http_proxy",
                                          "https_proxy",
                                          "HTTPS_PROXY",
                                          "all_proxy",
                                          "ALL_PROXY",
                                          "no_proxy",
                                          "NO_PROXY",
                                          "ASAN_OPTIONS",
                                          "UBSAN_OPTIONS",
                                          "LSAN_OPTIONS",
                                          "LLVM_PROFILE_FILE"};
// Matched by the start of the name, so LC_ALL and LC_TIME pass without being listed.
constexpr std::string_view kPassedOnPrefixes[] = {"LC_"};

bool IsPassedOn(std::string_view entry) {
  // The part before the first "=" must equal a listed name in full: "PATH=/bin" passes,
  // "PATHS=/bin" does not.
  const std::string_view name = entry.substr(0, entry.find('='));
  return std::ranges::count(kPassedOn, name) > 0 ||
         std::ranges::any_of(kPassedOnPrefixes,
                             [&](std::string_view prefix) { return name.starts_with(prefix); });
}

std::vector<std::string> EnvironmentFor(const InstanceAssignment& assignment) {
  // The assignment carries the door's key, which this keeps out of the argument list that process
  // listings show.
  std::vector<std::string> environment = {std::string(InstanceAssignment::kVariable) + "=" +
                                          assignment.ToText()};
  for (char** entry = environ; *entry; ++entry) {
    if (IsPassedOn(*entry)) environment.emplace_back(*entry);
  }
  return environment;
}

// The pointers reach into texts, which must stay alive and unchanged while they are used. The
// closing null marks the end of the list for posix_spawn.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProcessLauncher::~ProcessLauncher() {
  // Signals all of them before waiting for the first, so that they end side by side. The waits
  // then collect them and leave no zombies.
  for (int child : children) kill(child, SIGKILL);
  for (int child : children) waitpid(child, nullptr, 0);
}

bool ProcessLauncher::IsPortFree(const std::string& address, int port) {
  // Takes numeric addresses only, so no name lookup can stall the caller, and a host name counts
  // as not free. The probe is a UDP socket, so a TCP listener on the port does not matter.
  const addrinfo hints{.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV, .ai_socktype = SOCK_DGRAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  const int probe = socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // Holds for this moment only, as the probe lets go of the port before an instance binds it.
  const bool isFree = probe >= 0 && bind(probe, found->ai_addr, found->ai_addrlen) == 0;
  if (probe >= 0) close(probe);
  freeaddrinfo(found);
  return isFree;
}

int ProcessLauncher::Launch(const LaunchOrder& order) {
  // For "logs/a.log" this makes logs below the working folder; without a log file, just the
  // working folder.
  std::filesystem::create_directories(order.workingFolder / order.logFile.parent_path());
  std::vector<std::string> arguments = order.arguments;
  // The child changes folder before it runs the program, so a relative path would be looked up
  // from the wrong place.
  arguments.insert(arguments.begin(), std::filesystem::absolute(order.executable));
  std::vector<std::string> environment = EnvironmentFor(order.assignment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, order.workingFolder.c_str());
  // Leaves the child its standard streams and closes the other descriptors it would inherit.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The service blocks its stop signals, and a child would inherit that.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Without this flag the mask set above is ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  pid_t child = 0;
  const int error = posix_spawn(&child, arguments.front().c_str(), &actions, &attributes,
                                NullTerminated(arguments).data(), NullTerminated(environment).data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Thrown only after both spawn objects are destroyed. The code is posix_spawn's return value, as
  // it need not set errno.
  if (error != 0) throw std::system_error(error, std::generic_category(), arguments.front());
  children.insert(child);
  return child;
}

void ProcessLauncher::Terminate(int processId) {
  // Once a child is reaped, the system may give its id to another process, so only ids still in
  // the set get a signal.
  if (children.contains(processId)) kill(processId, SIGTERM);
}

void ProcessLauncher::Kill(int processId) {
  if (children.contains(processId)) kill(processId, SIGKILL);
}

std::vector<int> ProcessLauncher::Reap() {
  std::vector<int> ended;
  std::erase_if(children, [&](int child) {
    // Zero means that the child still runs. Any other result, an error included, takes it out of
    // the set, so each is reported once.
    if (waitpid(child, nullptr, WNOHANG) == 0) return false;
    ended.push_back(child);
    return true;
  });
  return ended;
}

}  // namespace vorrak
