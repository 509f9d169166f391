// SyncDevice: one program core (its own database, clock and session) syncing with the test web
// service over loopback, for the two-device suite and the sync benchmark. Use on one thread.
#pragma once

#include <memory>
#include <string>

#include "fake_service/fake_service.h"
#include "http/http_client.h"
#include "sync/cycle.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"

namespace talmo::testing {

class SyncDevice {
 public:
  // `start_up`: the start-up steps its database runs after the migrations (none: no card seeded).
  SyncDevice(fake_service::FakeService& service, const std::string& email,
             const std::string& device_hash, TimePoint start,
             std::span<const db::StartupStep> start_up = {})
      : db_(start_up), clock_(start), email_(email) {
    service.with_store([&](fake_service::Store& store) {
      token_ = *fake_service::open_session(store, fake_service::email_key(email),
                                           {{"deviceIdHash", device_hash}});
    });
    connect(service);
  }

  // Points the device at `service` (after a restart on another port).
  void connect(fake_service::FakeService& service) { base_url_ = service.base_url(); }

  sync::CycleStatus sync() {
    const sync::SyncContext context{
        .pool = db_.pool(),
        .clock = clock_,
        .transport = sync::http_sync_transport(client_, base_url_, token_),
        .account_current = nullptr};
    return sync::run_sync_cycle(context, email_);
  }

  // Signs the same account in under `email` (another letter case, say).
  void set_email(std::string email) { email_ = std::move(email); }

  MigratedDb& db() { return db_; }
  FakeClock& clock() { return clock_; }

 private:
  MigratedDb db_;
  FakeClock clock_;
  std::string email_;
  std::string token_;
  std::string base_url_;
  std::shared_ptr<const http::HttpClient> client_ = std::make_shared<http::HttpClient>();
};

}  // namespace talmo::testing
