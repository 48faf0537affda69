/*
 * Runs a program that sits beside this one as a child process, with its output gathered in a file,
 * and lets the caller read, signal and await it. The constructor forks and executes; AwaitLine and
 * Signal poll for their effects through PollUntil. AwaitExit reaps the child and keeps its exit
 * code, after which Signal does nothing. The destructor kills and reaps, so no child outlives its
 * object.
 */
#include "tools/process/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/files.h"

namespace vorrak {

bool PollUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock, so it gets at least one try even with a time of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::filesystem::path ChildProcess::PathOf(const std::string& program) {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / program;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment) {
  // All is prepared before the fork, since this process may have other threads.
  std::string path = PathOf(program);
  std::vector<const char*> argv = {path.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  std::vector<std::string> settings;
  for (const auto& [name, value] : environment) settings.push_back(name + "=" + value);
  for (char** entry = environ; *entry; ++entry) {
    // This process's own VORRAK_ variables are held back, so the child sees only those passed in
    // `environment`.
    if (!std::string_view(*entry).starts_with("VORRAK_")) settings.emplace_back(*entry);
  }
  std::vector<const char*> envp;
  // Pointers are taken only once `settings` is complete, since its growth would move the strings.
  for (const std::string& setting : settings) envp.push_back(setting.c_str());
  envp.push_back(nullptr);

  const int output = open((folder / "output").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  id = fork();
  if (id == 0) {
    // Linux counts the thread that forked as the parent, so the child is killed when that thread
    // ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execve(path.c_str(), const_cast<char**>(argv.data()), const_cast<char**>(envp.data()));
    // Reached only if execve fails, which the caller sees as exit code 127.
    _exit(127);
  }
  close(output);
  if (id < 0) throw std::runtime_error("cannot start " + path);
}

ChildProcess::~ChildProcess() {
  Signal(SIGKILL);
  AwaitExit();
}

std::string ChildProcess::Output() const {
  return ReadWholeFile(folder / "output").value_or("");
}

std::string ChildProcess::AwaitLine(const std::string& start) const {
  std::string rest;
  const bool arrived = PollUntil([&] {
    const std::string output = Output();
    const size_t at = output.find(start);
    // Waits for the line's end, so that a half-written line is not returned. If `start` is absent,
    // `at` is npos and this finds nothing either.
    const size_t end = output.find('\n', at);
    if (end == std::string::npos) return false;
    rest = output.substr(at + start.size(), end - at - start.size());
    return true;
  });
  if (!arrived) throw std::runtime_error("no line with \"" + start + "\" in:\n" + Output());
  return rest;
}

void ChildProcess::Signal(int signal) const {
  // Once reaped, the id may belong to another process. Until then even a dead child keeps it.
  if (exitCode) return;
  kill(id, signal);
  // A stop lands a moment after the call: whoever stops a program means it to be still from here on.
  if (signal == SIGSTOP) (void)PollUntil([this] { return IsStopped(); }, kStopSeconds);
}

bool ChildProcess::IsStopped() const {
  std::ifstream stat(fmt::format("/proc/{}/stat", id));
  std::string line;
  std::getline(stat, line);
  // The state follows the program's name, which is in parentheses and may itself hold blanks.
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'T';
}

int ChildProcess::AwaitExit() {
  if (!exitCode) {
    int status = 0;
    waitpid(id, &status, 0);
    // A child ended by SIGKILL, signal 9, gives 137.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return *exitCode;
}

}  // namespace vorrak
