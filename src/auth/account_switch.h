// The account switch guard: the local learning data belongs to one account at a time. When a
// different account signs in, the previous account's data is pushed if anything is unpushed and
// then wiped under the sync lock, before the new session is stored. Runs on a runtime task.
#pragma once

#include <string>

#include "auth/sync_access.h"
#include "db/pool.h"
#include "error/result.h"
#include "host/credential_vault.h"

namespace talmo::auth {

// Success without a lock when no account is bound yet or the bound one is `email`. Otherwise,
// holding the sync lock: when events or cards still wait for upload, one sync cycle with the
// stored session; then, in one transaction, the learning tables, the cards of every user deck and
// the pet's progress are reset and the database is bound to `email`.
// Errors: Auth "device_busy_retry" (lock busy for the whole wait), Auth "sync_pending" (unpushed
// data and the last sync failed or had no session: nothing wiped), Database.
Status account_switch_guard(db::DbPool& pool, SyncAccess& sync, host::CredentialVault& vault,
                            const std::string& email, const LockWait& wait = {});

// The deliberate way out when a signed-out account left data that was never synced (so no other
// account may sign in): while no one is signed in and holding the sync lock, wipes the learning
// data as a switch would and unbinds the database from any account. The user confirms first.
// Errors: Auth "sync_pending" (someone is signed in: a sync is the way), "device_busy_retry",
// Database.
Status discard_unsynced_data(db::DbPool& pool, SyncAccess& sync, host::CredentialVault& vault,
                             const LockWait& wait = {});

}  // namespace talmo::auth
