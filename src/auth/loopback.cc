#include "auth/loopback.h"

#include <httplib.h>

#include <thread>

namespace talmo::auth {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(500);

// The last value of `key` in the query, as the listener reads repeated parameters.
std::optional<std::string> last_param(const httplib::Request& request, const char* key) {
  const auto count = request.get_param_value_count(key);
  if (count == 0) return std::nullopt;
  return request.get_param_value(key, count - 1);
}

}  // namespace

LoopbackListener::LoopbackListener(std::string expected_state, CallbackAssets assets)
    : expected_state_(std::move(expected_state)),
      assets_(std::move(assets)),
      server_(std::make_unique<httplib::Server>()) {}

Result<std::unique_ptr<LoopbackListener>> LoopbackListener::start(std::string expected_state,
                                                                  CallbackAssets assets) {
  std::unique_ptr<LoopbackListener> listener(
      new LoopbackListener(std::move(expected_state), std::move(assets)));
  httplib::Server& server = *listener->server_;
  server.set_read_timeout(2, 0);
  server.set_write_timeout(2, 0);
  server.set_keep_alive_max_count(1);
  LoopbackListener* const self = listener.get();
  server.Get(".*", [self](const httplib::Request& request, httplib::Response& response) {
    if (request.path != "/callback") {
      response.status = 404;
      return;
    }
    const CallbackParams params{last_param(request, "code"), last_param(request, "state"),
                                last_param(request, "error")};
    std::string page;
    int status = 200;
    self->handle_callback(params, page, status);
    response.status = status;
    response.set_content(page, "text/html; charset=utf-8");
  });
  // The flow ends only once the browser has its page: the logger runs after the reply is written.
  server.set_logger([self](const httplib::Request& request, const httplib::Response&) {
    if (request.path == "/callback") self->deliver_accepted();
  });
  listener->port_ = server.bind_to_any_port("127.0.0.1");
  if (listener->port_ <= 0) return AppError::auth("oauth_browser_failed");
  listener->thread_ = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return listener;
}

LoopbackListener::~LoopbackListener() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackListener::handle_callback(const CallbackParams& params, std::string& page,
                                       int& status) {
  std::lock_guard lock(mu_);
  if (params.state.value_or("") != expected_state_) {
    forged_seen_ = true;
    status = 400;
    page = callback_page(CallbackOutcome::kUnverified, assets_);
    return;
  }
  page = callback_page(params.error ? CallbackOutcome::kCancelled : CallbackOutcome::kSuccess,
                       assets_);
  if (!accepted_) accepted_ = params;
}

void LoopbackListener::deliver_accepted() {
  std::lock_guard lock(mu_);
  if (!accepted_ || result_) return;
  result_ = accepted_;
  arrived_.notify_all();
}

Result<CallbackParams> LoopbackListener::wait(const std::atomic<bool>& cancel,
                                              std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mu_);
  while (true) {
    if (result_) return *result_;
    if (cancel.load()) return AppError::auth("oauth_cancelled");
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      return AppError::auth(forged_seen_ ? "oauth_state_mismatch" : "oauth_cancelled");
    }
    arrived_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
  }
}

}  // namespace talmo::auth
