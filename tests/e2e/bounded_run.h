#pragma once

// Runs a built program with a bound on its wall time: a program that has not ended
// when the bound runs out is killed (its whole process group) and reported as hung.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace edrive::e2e {

struct BoundedRun {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;  // when the program exited
  int signal = 0;     // when a signal ended it
  double seconds = 0.0;
  std::string output;  // stdout and stderr together

  bool endedNormally() const { return started && !timedOut && signal == 0 && exitCode == 0; }
  // How the run ended, for a failure message.
  std::string verdict() const {
    if (!started) return "could not be started";
    if (timedOut) return "hung: killed after " + std::to_string(seconds) + " s";
    if (signal != 0) return "crashed: signal " + std::to_string(signal);
    return "exit code " + std::to_string(exitCode);
  }
};

// `args[0]` is the executable; the output goes to `log` and is read back.
inline BoundedRun runBounded(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                             const std::filesystem::path& log, double boundSeconds) {
  BoundedRun r;
  // Everything the child needs is made before the fork: other threads may hold the
  // allocator's lock at that moment.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string dir = cwd.string(), logPath = log.string();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return r;
  if (pid == 0) {
    ::setpgid(0, 0);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) ::_exit(126);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(fd);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // either side may win the race; both ask for the same group
  r.started = true;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (done == pid) break;
    if (r.seconds > boundSeconds) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(r.seconds < 1.0 ? 2 : 20));
  }
  if (!r.timedOut) {
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  }
  std::ifstream in(log, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  r.output = s.str();
  return r;
}

// A sanitizer's report in a program's output (the sanitizers write to stderr).
inline bool hasSanitizerReport(const std::string& output) {
  return output.find("Sanitizer") != std::string::npos || output.find("runtime error:") != std::string::npos;
}

// "nan" or "inf" in any letter case: how a non-finite number would read on the
// screen ("%nan" through a mask) or in free format. No fixed text of the programs
// holds either as Latin letters.
inline std::string::size_type findNonFinite(const std::string& text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto nan = lower.find("nan");
  const auto inf = lower.find("inf");
  return nan < inf ? nan : inf;
}

// A whole number from the environment, or `fallback` when unset or not a number.
inline long environmentNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  char* end = nullptr;
  const long n = std::strtol(value, &end, 10);
  return end && *end == '\0' ? n : fallback;
}

// Whether this test binary was built with the address sanitizer (then so were the
// programs it runs, and they are an order of magnitude slower).
constexpr bool sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

}  // namespace edrive::e2e
