// QuitSignals: SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl-C, a closed terminal) run
// the same orderly quit as the tray's Quit, so what the windows hold still reaches the disk. The
// handler only writes the signal's number to a pipe; the event loop reads it and quits. A second
// signal while the first is pending or the quit is under way ends the process at once, with
// status 128 + the signal's number. Make one, on the UI thread, once the application exists; the
// handlers stay for the rest of the process, so a signal during teardown still ends it at once.
#pragma once

#include <functional>
#include <memory>

#include <QSocketNotifier>

namespace talmo::shell {

class QuitSignals {
 public:
  // Installs the handlers; `quit` runs on the UI thread for the first signal. Errors are logged:
  // without a pipe the signals keep their default action.
  explicit QuitSignals(std::function<void()> quit);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  std::function<void()> quit_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace talmo::shell
