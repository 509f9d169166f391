// WindowChanges: the window commands' changes (click-through, the overlay's view and shape, the
// native pet, the keyboard and the settings window), kept as the latest of each kind per calling
// window and applied on the UI thread at most once a frame, in the order of their latest calls. A
// page that calls them in a loop gets one application of each per frame instead of one per call, so
// the UI thread keeps time for every other command. The last call wins: a change replaced before it
// was applied is never applied, and its caller gets the reply of the change that replaced it. Every
// call gets exactly one reply, sent on the UI thread, unless the program ends first. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "commands/reply.h"
#include "host/app_handle.h"
#include "pet/periodic_task.h"

namespace talmo::commands {

// Receives a call's one reply, from whichever thread finishes it.
using Responder = std::function<void(Reply)>;

// The least time from the end of one application to the start of the next: a 60 Hz frame.
inline constexpr std::chrono::milliseconds kWindowChangeFrame{16};

class WindowChanges : public std::enable_shared_from_this<WindowChanges> {
 public:
  // `timer` waits out the rest of a frame; its callbacks may come on any thread. What is still
  // waiting when the last owner lets go is dropped; `app` must outlive every owner.
  static std::shared_ptr<WindowChanges> create(host::AppHandle& app,
                                               std::shared_ptr<pet::TaskTimer> timer);

  // Queues `apply` (run on the UI thread; its reply goes to `respond`) as the latest change of
  // `kind` from `window`, replacing one still waiting under the same kind and window.
  void submit(const std::string& window, const std::string& kind, std::function<Reply()> apply,
              Responder respond);

 private:
  struct Pending {
    std::uint64_t order;  // of its latest call
    std::function<Reply()> apply;
    std::vector<Responder> responders;  // of every call it stands for, in call order
  };
  WindowChanges(host::AppHandle& app, std::shared_ptr<pet::TaskTimer> timer);

  // Arranges the one next application, a frame after the last; called without mu_ held.
  void schedule();
  // Applies what waits, on the UI thread.
  void flush();

  host::AppHandle& app_;
  std::shared_ptr<pet::TaskTimer> timer_;
  std::mutex mu_;
  std::map<std::pair<std::string, std::string>, Pending> pending_;  // guarded by mu_
  std::uint64_t calls_ = 0;                                         // guarded by mu_
  bool scheduled_ = false;                                          // guarded by mu_
  pet::SteadyTime last_applied_ = pet::SteadyTime::min();           // guarded by mu_
};

}  // namespace talmo::commands
