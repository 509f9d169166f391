// QuitSignals: SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl-C, a closed terminal) run
// the same orderly quit as the tray's Quit, so what the windows hold still reaches the disk. The
// handler only writes the signal's number to a pipe; the event loop reads it and quits. A second
// signal while the first is pending or the quit is under way ends the process at once, with
// status 128 + the signal's number; so does the first one when the process has not ended
// `limit` after it (a UI thread stuck in the X server never reads the pipe). Make one, on the UI
// thread, once the application exists; the handlers stay for the rest of the process, so a signal
// during teardown still ends it at once.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QSocketNotifier>

namespace talmo::shell {

// Long enough for the orderly quit with its own teardown limit (kQuitLimit).
inline constexpr std::chrono::seconds kSignalQuitLimit{10};

class QuitSignals {
 public:
  // Installs the handlers; `quit` runs on the UI thread for the first signal. Errors are logged:
  // without a pipe the signals keep their default action. SIGALRM is the limit's own.
  explicit QuitSignals(std::function<void()> quit, std::chrono::seconds limit = kSignalQuitLimit);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  std::function<void()> quit_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace talmo::shell
