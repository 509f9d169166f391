/*
 * Polls for the sync lock, counting the sleep it asks for rather than clock time: the default
 * 10000 ms in steps of 200 ms gives 51 tries, the last one after the full wait.
 */
#include "auth/sync_access.h"

#include <thread>

namespace talmo::auth {

bool wait_for_sync_lock(SyncAccess& sync, bool stamp_start, const LockWait& wait) {
  std::chrono::milliseconds waited{0};
  while (true) {
    if (sync.try_acquire(stamp_start)) return true;
    if (waited >= wait.deadline) return false;
    if (wait.sleep) {
      wait.sleep(wait.interval);
    } else {
      std::this_thread::sleep_for(wait.interval);
    }
    waited += wait.interval;
  }
}

}  // namespace talmo::auth
