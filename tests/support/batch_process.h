#pragma once

// A drive program's batch run as a child process, for tests that signal it while it
// calculates.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/programs_under_test.h"

namespace edrive::testing {

// A batch started without a shell (which would ignore SIGINT in a background job),
// its stdout and stderr read through pipes.
class BatchProcess {
 public:
  explicit BatchProcess(std::vector<std::string> args, const char* exe = EDRIVE_TULEM_EXE) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::close(out[0]);
      ::close(err[0]);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(exe));
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(exe, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~BatchProcess() {
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  // Blocks until stdout has something: a run's summary comes once it is on disk.
  bool firstOutput() {
    char c;
    ssize_t n;
    while ((n = ::read(out_, &c, 1)) < 0 && errno == EINTR) {
    }
    return n == 1;
  }
  // Signals, then reads stdout and stderr to their ends and waits for the exit code
  // (-1 when killed, not exited).
  int end(int signo, std::string& stderrText) {
    ::kill(pid_, signo);
    std::string ignored;
    drainBoth(stderrText, ignored);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid() const { return pid_; }

 private:
  // Both pipes read as their data comes, so that the program never blocks on a full one.
  void drainBoth(std::string& errText, std::string& outText) {
    struct pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      for (pollfd& f : fds) {
        if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          f.fd = -1;
          --open;
          continue;
        }
        (f.fd == err_ ? errText : outText).append(buf, static_cast<std::size_t>(n));
      }
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

inline std::string lastLine(const std::string& text) {
  const std::size_t end = text.size() && text.back() == '\n' ? text.size() - 1 : text.size();
  const std::size_t start = text.rfind('\n', end ? end - 1 : 0);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

}  // namespace edrive::testing
