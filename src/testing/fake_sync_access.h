// FakeSyncAccess: a sync lock that can be held by "another run", a cycle whose outcome tests set,
// and a record of sync requests and outcomes. Thread-safe.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "auth/sync_access.h"

namespace talmo::testing {

class FakeSyncAccess final : public auth::SyncAccess {
 public:
  bool try_acquire(bool stamp_start) override {
    std::lock_guard lock(mu_);
    if (in_flight_) return false;
    in_flight_ = true;
    if (stamp_start) ++stamped_starts_;
    return true;
  }
  void release() override {
    std::lock_guard lock(mu_);
    in_flight_ = false;
  }
  void record_outcome(bool success) override {
    std::lock_guard lock(mu_);
    in_flight_ = false;
    outcomes_.push_back(success);
  }
  std::optional<std::string> run_cycle(const auth::StoredSession& session) override {
    std::lock_guard lock(mu_);
    cycles_for_.push_back(session.email);
    return cycle_failure_;
  }
  void request_sync(std::string_view reason) override {
    std::lock_guard lock(mu_);
    requests_.emplace_back(reason);
  }
  void reset_backoff() override {}  // the fake keeps no back-off

  // Another run holds the lock (or no longer does).
  void hold(bool held) {
    std::lock_guard lock(mu_);
    in_flight_ = held;
  }
  bool held() const {
    std::lock_guard lock(mu_);
    return in_flight_;
  }
  void fail_cycles(std::optional<std::string> failure) {
    std::lock_guard lock(mu_);
    cycle_failure_ = std::move(failure);
  }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mu_);
    return requests_;
  }
  std::vector<std::string> cycles_for() const {
    std::lock_guard lock(mu_);
    return cycles_for_;
  }
  std::vector<bool> outcomes() const {
    std::lock_guard lock(mu_);
    return outcomes_;
  }

 private:
  mutable std::mutex mu_;
  bool in_flight_ = false;
  int stamped_starts_ = 0;
  std::optional<std::string> cycle_failure_;
  std::vector<std::string> requests_;
  std::vector<std::string> cycles_for_;
  std::vector<bool> outcomes_;
};

}  // namespace talmo::testing
