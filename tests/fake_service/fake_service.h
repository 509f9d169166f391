// FakeService: a stand-in for the maker's web service on a loopback port, for C++ tests (in
// process) and the end-to-end suite (through the talmo_fake_service program). It keeps its data in
// memory, records every request, and plays scripted faults: a status with any body (an HTML page
// included), a delay, a reply cut off mid-transfer, or a hang that lasts until the service stops.
// Endpoint groups live in their own files (account_routes.cc, config_routes.cc, ...). Thread-safe.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "fake_service/store.h"

namespace talmo::fake_service {

struct Fault {
  std::string method;         // "GET", "POST"; empty matches both
  std::string path;           // the exact path the fault applies to
  std::optional<int> status;  // answer with this status; none lets the request through
  std::string body;
  std::string content_type = "application/json";
  int delay_ms = 0;
  bool hang = false;  // never answer (until the service stops)
  bool cut = false;   // announce the whole body's length, send its first half, then hang up
  int times = -1;     // how many requests it applies to; -1 for all
};

struct LoggedRequest {
  std::string method;
  std::string target;  // as sent, still percent-encoded
  std::string path;
  std::optional<std::string> authorization;
  std::string body;
};

class FakeService {
 public:
  FakeService();
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // Listens on 127.0.0.1 at `port` (0: any free port) and returns the bound port.
  int start(int port = 0);
  void stop();
  std::string base_url() const;

  void add_fault(Fault fault);
  void clear_faults();
  std::vector<LoggedRequest> requests() const;
  void clear_requests();

  // Runs `change` on the data under the lock.
  void with_store(const std::function<void(Store&)>& change);
  void add_user(const std::string& email, const std::string& password, bool verified = true,
                std::optional<std::string> name = std::nullopt);

  // Used by the route files: routes whose requests (with their bodies) enter the log.
  void get(const std::string& pattern, httplib::Server::Handler handler);
  void post(const std::string& pattern, httplib::Server::Handler handler);
  // Routes kept out of the log (the control endpoints).
  httplib::Server& server() { return server_; }
  std::unique_lock<std::mutex> lock() { return std::unique_lock(store_mu_); }
  Store& store() { return store_; }  // only under lock()

 private:
  bool apply_fault(const httplib::Request& request, httplib::Response& response);
  void log_request(const httplib::Request& request);
  void reset();

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex store_mu_;
  Store store_;  // guarded by store_mu_

  mutable std::mutex log_mu_;
  std::vector<Fault> faults_;       // guarded by log_mu_
  std::vector<LoggedRequest> log_;  // guarded by log_mu_
  bool stopping_ = false;           // guarded by log_mu_
  std::condition_variable stop_signal_;
};

// Route groups.
void add_account_routes(FakeService& service);
void add_config_routes(FakeService& service);
void add_google_routes(FakeService& service);
void add_control_routes(FakeService& service);
void add_share_routes(FakeService& service);
void add_sync_routes(FakeService& service);
void add_media_routes(FakeService& service);

// Shared by the route files.
nlohmann::json parse_body(const httplib::Request& request);
// Whether `body` is an object whose `key` holds a string.
bool is_text(const nlohmann::json& body, const char* key);
void send_json(httplib::Response& response, int status, const nlohmann::ordered_json& body);
void send_error(httplib::Response& response, int status, const std::string& code);
// The session named by the bearer token, or nothing (the caller answers 401). Under lock().
Session* session_of(Store& store, const httplib::Request& request);
// Opens a session for the account `key` on the body's device (deviceIdHash, deviceName), replacing
// that device's earlier one; nothing when the account is at its device limit. Under lock().
std::optional<std::string> open_session(Store& store, const std::string& key,
                                        const nlohmann::json& body);

}  // namespace talmo::fake_service
