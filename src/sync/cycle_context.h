// SyncContext: what every step of one sync cycle shares: the database, the clock, the transport
// bound to the session, and the check that the session is still the one the run started for.
// Used by one cycle at a time.
#pragma once

#include <functional>

#include "db/pool.h"
#include "sync/client.h"
#include "sync/sync_error.h"
#include "time/clock.h"

namespace talmo::sync {

struct SyncContext {
  db::DbPool& pool;
  const Clock& clock;
  SyncTransport transport;
  // False once the signed-in account is no longer the run's; steps check it before they write
  // what a reply brought. Null means always current.
  std::function<bool()> account_current;
};

// Nothing while the run's account is still signed in, else AccountChanged.
inline CycleStatus ensure_account_current(const SyncContext& context) {
  if (context.account_current && !context.account_current()) {
    return SyncCycleError::account_changed();
  }
  return {};
}

}  // namespace talmo::sync
