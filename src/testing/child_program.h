// run_child_program: starts a program found on PATH with given arguments and extra environment,
// collects what it prints (standard output and error together) and waits for it at most a given
// time, killing its whole process group past that. Test-only; each call is independent, so calls
// from different threads do not interfere.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace talmo::testing {

struct ChildOutcome {
  std::string status;  // "exit status 0", "killed by signal 9", "timed out after 90 s", ...
  bool exited_zero = false;
  std::string printed;  // standard output and error, interleaved as written
};

namespace child_program_detail {

// Closes a descriptor on scope exit.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Holds posix_spawn's file actions and attributes for one start.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The current environment with each "NAME=value" of `overrides` replacing its name's entry.
inline std::vector<std::string> environment_with(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries(overrides);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const auto name = text.substr(0, text.find('=') + 1);
    bool overridden = false;
    for (const auto& override_entry : overrides) overridden |= override_entry.starts_with(name);
    if (!overridden) entries.push_back(text);
  }
  return entries;
}

inline std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

inline ChildOutcome not_started(std::string why) {
  ChildOutcome outcome;
  outcome.status = std::move(why);
  return outcome;
}

inline std::string wait_status_text(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

}  // namespace child_program_detail

// `arguments` starts with the program's name; `environment` holds "NAME=value" entries set on top
// of this process's own. The child runs in its own process group with standard input empty.
inline ChildOutcome run_child_program(std::vector<std::string> arguments,
                                      const std::vector<std::string>& environment,
                                      std::chrono::seconds time_limit) {
  using namespace child_program_detail;
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
    return not_started("no pipe: " + std::string(std::strerror(errno)));
  Fd read_end(pipe_ends[0]);
  Fd write_end(pipe_ends[1]);

  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, write_end.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, write_end.get(), STDERR_FILENO);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&setup.attributes, 0);

  auto environment_texts = environment_with(environment);
  const auto argv = pointers(arguments);
  const auto envp = pointers(environment_texts);
  pid_t child = 0;
  const int spawn_error =
      ::posix_spawnp(&child, argv[0], &setup.actions, &setup.attributes, argv.data(), envp.data());
  if (spawn_error != 0) {
    return not_started("could not start " + arguments[0] + ": " + std::strerror(spawn_error));
  }
  write_end.reset();

  // Read until the child has ended and its output is drained; a helper it left running may hold
  // the pipe open, so the end of the child, not the end of the pipe, decides.
  ChildOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  int status = 0;
  bool ended = false;
  bool pipe_open = true;
  while (true) {
    bool read_something = false;
    if (pipe_open) {
      pollfd readable{read_end.get(), POLLIN, 0};
      if (::poll(&readable, 1, ended ? 0 : 100) > 0) {
        char buffer[4096];
        const auto count = ::read(read_end.get(), buffer, sizeof buffer);
        if (count > 0) outcome.printed.append(buffer, static_cast<std::size_t>(count));
        read_something = count > 0;
        pipe_open = count > 0 || (count < 0 && errno == EINTR);
      }
    } else if (!ended) {
      ::poll(nullptr, 0, 100);
    }
    if (ended && !read_something) break;
    if (!ended && ::waitpid(child, &status, WNOHANG) == child) ended = true;
    if (!ended && std::chrono::steady_clock::now() > deadline) {
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      outcome.status = "timed out after " + std::to_string(time_limit.count()) + " s";
      return outcome;
    }
  }
  outcome.status = wait_status_text(status);
  outcome.exited_zero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

}  // namespace talmo::testing
