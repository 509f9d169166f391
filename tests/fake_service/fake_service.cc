/*
 * Runs an HTTP server on a background thread and takes each request through fault matching,
 * logging and then its route. The pre-routing hook calls apply_fault, which may answer the request
 * itself; otherwise the wrappers made by get() and post() log it and call the handler. The error
 * handler logs requests that reached no route, and the X-Logged header tells it which ones were
 * logged before. One mutex guards the store and another guards the faults, the log and the stop
 * flag; no function here holds both at once. stop() has to wake hanging faults before the server
 * can finish.
 */
#include "fake_service/fake_service.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace talmo::fake_service {

std::string email_key(const std::string& email) {
  std::string key = email;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

nlohmann::json parse_body(const httplib::Request& request) {
  // The last argument turns off exceptions, so malformed text yields a discarded value. Returning
  // null in its place makes is_text and is_object false, and handlers can treat bad JSON like a
  // missing field.
  auto value = nlohmann::json::parse(request.body, nullptr, false);
  return value.is_discarded() ? nlohmann::json() : value;
}

bool is_text(const nlohmann::json& body, const char* key) {
  return body.is_object() && body.contains(key) && body[key].is_string();
}

void send_json(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void send_error(httplib::Response& response, int status, const std::string& code) {
  send_json(response, status, {{"error", {{"code", code}}}});
}

Session* session_of(Store& store, const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (!header.starts_with(kBearer)) return nullptr;
  const auto found = store.sessions.find(header.substr(kBearer.size()));
  // The pointer leads into the sessions map, so it is valid only while the lock is held and that
  // session is not erased.
  return found == store.sessions.end() ? nullptr : &found->second;
}

FakeService::FakeService() {
  // Replies go out in two writes; without this each one waits for the client's delayed ACK.
  server_.set_tcp_nodelay(true);
  server_.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        return apply_fault(request, response) ? httplib::Server::HandlerResponse::Handled
                                              : httplib::Server::HandlerResponse::Unhandled;
      });
  // httplib calls this for any reply with a status of 400 or above, including errors sent by
  // routes and faults, so the header check keeps those from being logged again.
  server_.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
    // Requests that reached no route; routed and faulted ones are marked as logged already.
    if (!response.has_header("X-Logged") && !request.path.starts_with("/__control/")) {
      log_request(request);
    }
  });
  add_account_routes(*this);
  add_config_routes(*this);
  add_google_routes(*this);
  add_control_routes(*this);
  add_share_routes(*this);
  add_sync_routes(*this);
  add_media_routes(*this);
}

// A std::thread that is still joinable when destroyed ends the program, so the listener is joined
// here even if nobody called stop().
FakeService::~FakeService() { stop(); }

// Takes log_mu_ itself, so the caller must not hold it. A missing Authorization header is kept
// apart from an empty one.
void FakeService::log_request(const httplib::Request& request) {
  std::optional<std::string> authorization;
  if (request.has_header("Authorization"))
    authorization = request.get_header_value("Authorization");
  std::lock_guard lock(log_mu_);
  log_.push_back({request.method, request.target, request.path, authorization, request.body});
}

void FakeService::get(const std::string& pattern, httplib::Server::Handler handler) {
  server_.Get(pattern,
              [this, handler](const httplib::Request& request, httplib::Response& response) {
                // Logging comes before the handler, so a client that has its reply can already
                // find the request in the log.
                log_request(request);
                response.set_header("X-Logged", "1");
                handler(request, response);
              });
}

void FakeService::post(const std::string& pattern, httplib::Server::Handler handler) {
  server_.Post(pattern,
               [this, handler](const httplib::Request& request, httplib::Response& response) {
                 log_request(request);
                 response.set_header("X-Logged", "1");
                 handler(request, response);
               });
}

int FakeService::start(int port) {
  if (port == 0) {
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ < 0) return -1;
  // The port is bound before the thread starts, so a bind failure is returned to the caller
  // directly. The wait below keeps start() from returning before the server runs.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void FakeService::stop() {
  {
    // Setting the flag under the mutex keeps a waiting fault from missing the signal between its
    // check and its sleep. This must come before the join, since the server waits for its running
    // handlers. A second call finds nothing to join.
    std::lock_guard lock(log_mu_);
    stopping_ = true;
  }
  stop_signal_.notify_all();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string FakeService::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FakeService::add_fault(Fault fault) {
  std::lock_guard lock(log_mu_);
  faults_.push_back(std::move(fault));
}

void FakeService::clear_faults() {
  std::lock_guard lock(log_mu_);
  faults_.clear();
}

std::vector<LoggedRequest> FakeService::requests() const {
  std::lock_guard lock(log_mu_);
  return log_;
}

void FakeService::clear_requests() {
  std::lock_guard lock(log_mu_);
  log_.clear();
}

void FakeService::with_store(const std::function<void(Store&)>& change) {
  std::lock_guard lock(store_mu_);
  // The callback runs with store_mu_ held, and the mutex is not recursive, so it must not call
  // lock(), with_store() or add_user().
  change(store_);
}

void FakeService::add_user(const std::string& email, const std::string& password, bool verified,
                           std::optional<std::string> name) {
  with_store([&](Store& store) {
    store.users[email_key(email)] = User{email, password, std::move(name), std::nullopt, verified};
  });
}

void FakeService::reset() {
  {
    std::lock_guard lock(store_mu_);
    // A fresh Store also restores the default configuration and device limit and restarts the id
    // counter at 1.
    store_ = Store{};
  }
  std::lock_guard lock(log_mu_);
  faults_.clear();
  log_.clear();
}

// Logs the request (control requests excepted) and plays the first fault that matches it.
bool FakeService::apply_fault(const httplib::Request& request, httplib::Response& response) {
  if (request.path.starts_with("/__control/")) {
    if (request.path == "/__control/reset") {
      reset();
      send_json(response, 200, nlohmann::ordered_json::object());
      return true;
    }
    return false;
  }
  std::unique_lock lock(log_mu_);
  // Picks the first match in the order added. Used-up faults stay in the list with times at 0 and
  // are passed over, so a later fault for the same path can take its turn.
  const auto fault = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
    return f.path == request.path && (f.method.empty() || f.method == request.method) &&
           f.times != 0;
  });
  if (fault == faults_.end()) return false;
  // log_request locks the same mutex, so it has to be released around the call.
  lock.unlock();
  log_request(request);  // a faulted request's body is not read
  response.set_header("X-Logged", "1");
  lock.lock();
  // The waits below release the lock, and the list may change meanwhile, so the rest works on a
  // copy. The count drops before any wait: with times at 2, two requests are hit and the third
  // passes.
  const Fault played = *fault;
  if (fault->times > 0) --fault->times;
  if (played.hang) {
    stop_signal_.wait(lock, [this] { return stopping_; });
    return true;
  }
  if (played.delay_ms > 0) {
    stop_signal_.wait_for(lock, std::chrono::milliseconds(played.delay_ms),
                          [this] { return stopping_; });
  }
  if (!played.status) return false;
  response.status = *played.status;
  if (played.cut) {
    // A provider that gives up closes the connection after the headers and what it wrote.
    response.set_content_provider(
        played.body.size(), played.content_type,
        [body = played.body](std::size_t, std::size_t, httplib::DataSink& sink) {
          // The full size was announced as the content length, so a 10-byte body promises 10 bytes
          // and delivers 5. Returning false then ends the transfer.
          sink.write(body.data(), body.size() / 2);
          return false;
        });
    return true;
  }
  response.set_content(played.body, played.content_type.c_str());
  return true;
}

}  // namespace talmo::fake_service
