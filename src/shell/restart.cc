/*
 * Carries a program path from the thread that asks for a restart to the end of the process. The
 * request stores the path before it queues the exit, so the path is set by the time that exit ends
 * the loop.
 */
#include "shell/restart.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

namespace talmo::shell {
namespace {

std::mutex restart_mu;
std::optional<std::filesystem::path> restart_program;  // guarded by restart_mu

}  // namespace

void request_restart(std::filesystem::path program) {
  {
    std::lock_guard lock(restart_mu);
    restart_program = std::move(program);
  }
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool exec_requested_restart(char** argv) {
  std::optional<std::filesystem::path> program;
  {
    std::lock_guard lock(restart_mu);
    program = restart_program;
  }
  if (!program) return true;
  std::string path = program->string();
  // The old argv[0] gives way to the new path: {talmo, -c, x} becomes {/bin/sh, -c, x, null}, and
  // the null is where execv stops reading.
  std::vector<char*> arguments{path.data()};
  for (char** argument = argv + 1; *argument != nullptr; ++argument) arguments.push_back(*argument);
  arguments.push_back(nullptr);
  ::execv(path.c_str(), arguments.data());
  std::fprintf(stderr, "restart: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
  return false;
}

}  // namespace talmo::shell
