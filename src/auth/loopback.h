// LoopbackListener: the one-shot HTTP listener on 127.0.0.1 that receives the browser's redirect
// at the end of Google sign-in. Only the exact path "/callback" counts; a callback whose state is
// not the expected one gets an error page and the listener keeps waiting, so a forged request
// cannot end the flow. The port is bound exclusively (no other socket may share it), and one
// thread serves every connection without blocking on any: each has a few seconds and a few
// kilobytes for its whole request, so clients that connect and drip bytes cannot keep the real
// callback waiting. Thread-safe; closed on destruction.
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
#include "files/file_descriptor.h"

namespace talmo::auth {

struct CallbackParams {
  std::optional<std::string> code;
  std::optional<std::string> state;
  std::optional<std::string> error;
};

// What one connection may take: its whole request within the time, within the size.
inline constexpr std::chrono::milliseconds kRequestDeadline{3000};
inline constexpr std::size_t kMaxRequestBytes = 16 * 1024;
// Connections open at once; a further one closes the oldest, which a browser's request, answered
// within milliseconds, never is.
inline constexpr std::size_t kMaxConnections = 256;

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
  struct Connection;
  struct Reply {
    int status = 200;
    std::string page;
    bool accepted = false;  // the expected callback: the flow ends once the page is sent
  };

  LoopbackListener(std::string expected_state, CallbackAssets assets, files::FileDescriptor socket,
                   files::FileDescriptor wake);
  void serve();
  Reply answer(std::string_view request_head);
  Reply handle_callback(const CallbackParams& params);
  void deliver_accepted();

  const std::string expected_state_;
  const CallbackAssets assets_;
  files::FileDescriptor socket_;
  files::FileDescriptor wake_;  // an eventfd that ends serve()
  int port_ = 0;
  std::thread thread_;

  std::mutex mu_;
  std::condition_variable arrived_;
  std::optional<CallbackParams> accepted_;  // guarded by mu_; answered, page not yet sent
  std::optional<CallbackParams> result_;    // guarded by mu_; what wait() returns
  bool forged_seen_ = false;                // guarded by mu_
};

}  // namespace talmo::auth
