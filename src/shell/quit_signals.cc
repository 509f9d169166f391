#include "shell/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "logging/logging.h"

namespace talmo::shell {
namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGINT, SIGHUP};

// Written only before the handlers are installed; read by them.
int g_write_end = -1;
unsigned g_limit_seconds = 0;
volatile std::sig_atomic_t g_quitting = 0;  // the first signal's number once it came

// Async-signal-safe: a write to a non-blocking pipe, an alarm, or _exit.
extern "C" void on_quit_signal(int signal_number) {
  if (g_quitting != 0) ::_exit(128 + signal_number);
  g_quitting = signal_number;
  ::alarm(g_limit_seconds);
  const int saved_errno = errno;
  const char byte = static_cast<char>(signal_number);
  [[maybe_unused]] const ssize_t written = ::write(g_write_end, &byte, 1);
  errno = saved_errno;
}

// The quit the first signal asked for did not end the process in time.
extern "C" void on_quit_limit(int) { ::_exit(128 + g_quitting); }

const char* signal_name(int signal_number) {
  switch (signal_number) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit, std::chrono::seconds limit)
    : quit_(std::move(quit)) {
  const auto log = logging::logger("talmo_lib");
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    log->error("quit signals: no pipe: {}", std::strerror(errno));
    return;
  }
  const int read_end = ends[0];
  g_write_end = ends[1];
  g_limit_seconds = static_cast<unsigned>(std::max<std::chrono::seconds::rep>(limit.count(), 1));
  notifier_ = std::make_unique<QSocketNotifier>(read_end, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, read_end] {
    char byte = 0;
    if (::read(read_end, &byte, 1) != 1) return;
    logging::logger("talmo_lib")->info("quit: {} received", signal_name(byte));
    quit_();
  });

  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : kQuitSignals) {
    if (::sigaction(signal_number, &action, nullptr) != 0) {
      log->error("quit signals: cannot handle {}: {}", signal_name(signal_number),
                 std::strerror(errno));
    }
  }
  struct sigaction limit_action {};
  limit_action.sa_handler = on_quit_limit;
  sigemptyset(&limit_action.sa_mask);
  if (::sigaction(SIGALRM, &limit_action, nullptr) != 0) {
    log->error("quit signals: no limit to the quit: {}", std::strerror(errno));
  }
}

// The handlers stay (see the header): a later signal finds g_quitting set or writes to a pipe
// nobody reads, which the non-blocking write leaves harmless.
QuitSignals::~QuitSignals() = default;

}  // namespace talmo::shell
