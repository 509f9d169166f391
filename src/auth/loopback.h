// LoopbackListener: the one-shot HTTP listener on 127.0.0.1 that receives the browser's redirect
// at the end of Google sign-in. Only the exact path "/callback" counts; a callback whose state is
// not the expected one gets an error page and the listener keeps waiting, so a forged request
// cannot end the flow. Connections are served by their own threads with short read time-outs, so
// a connection that sends nothing blocks nobody. Thread-safe; closed on destruction.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "auth/callback_page.h"
#include "error/result.h"

namespace httplib {
class Server;
}

namespace talmo::auth {

struct CallbackParams {
  std::optional<std::string> code;
  std::optional<std::string> state;
  std::optional<std::string> error;
};

class LoopbackListener {
 public:
  // Binds 127.0.0.1 at a free port. Errors: Auth "oauth_browser_failed".
  static Result<std::unique_ptr<LoopbackListener>> start(std::string expected_state,
                                                         CallbackAssets assets);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int port() const { return port_; }

  // Waits, checking `cancel` every 500 ms, until a callback with the expected state arrives or
  // `deadline` passes. Errors: Auth "oauth_cancelled" (cancel, or the deadline with no forged
  // callback seen), Auth "oauth_state_mismatch" (the deadline after a callback with another
  // state).
  Result<CallbackParams> wait(const std::atomic<bool>& cancel,
                              std::chrono::steady_clock::time_point deadline);

 private:
  LoopbackListener(std::string expected_state, CallbackAssets assets);
  void handle_callback(const CallbackParams& params, std::string& page, int& status);
  void deliver_accepted();

  const std::string expected_state_;
  const CallbackAssets assets_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  std::mutex mu_;
  std::condition_variable arrived_;
  std::optional<CallbackParams> accepted_;  // guarded by mu_; answered, page not yet sent
  std::optional<CallbackParams> result_;    // guarded by mu_; what wait() returns
  bool forged_seen_ = false;                // guarded by mu_
};

}  // namespace talmo::auth
