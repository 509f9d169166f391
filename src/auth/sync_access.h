// SyncAccess: what sign-in and sign-out need of the sync subsystem: its lock (the in-flight flag),
// one cycle run under that lock, and a sync request. The sync subsystem implements it; sign-in
// and sign-out only wait for the lock here (wait_for_sync_lock). Thread-safe.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "auth/session.h"

namespace talmo::auth {

class SyncAccess {
 public:
  virtual ~SyncAccess() = default;

  // Sets the in-flight flag when it is clear and returns true; false when a run holds it.
  // `stamp_start` also records now as the last start (a cycle is about to run).
  virtual bool try_acquire(bool stamp_start) = 0;
  // Clears the flag without counting an outcome.
  virtual void release() = 0;
  // Clears the flag, recording a cycle's outcome for the back-off.
  virtual void record_outcome(bool success) = 0;
  // Runs one sync cycle for `session`; the caller holds the flag. Its outcome becomes the sync
  // status, as every attempt's does. Nothing on success, else the cycle's error in its debug form.
  virtual std::optional<std::string> run_cycle(const StoredSession& session) = 0;
  // Asks for a sync run; returns at once.
  virtual void request_sync(std::string_view reason) = 0;
  // Forgets the back-off of earlier failed runs, so that the next request runs at once.
  virtual void reset_backoff() = 0;
};

struct LockWait {
  std::chrono::milliseconds deadline{10000};
  std::chrono::milliseconds interval{200};
  // Tests replace the sleep.
  std::function<void(std::chrono::milliseconds)> sleep;
};

// Tries to take the lock every `interval` until `deadline` has passed. True once taken.
bool wait_for_sync_lock(SyncAccess& sync, bool stamp_start, const LockWait& wait);

}  // namespace talmo::auth
