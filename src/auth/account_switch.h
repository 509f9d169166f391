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

// E-mail addresses name the same account whatever their letter case.
bool same_account(const std::string& a, const std::string& b);

// Success without a lock when no account is bound yet or the bound one is `email`. Otherwise,
// holding the sync lock: when events or cards still wait for upload, one sync cycle with the
// stored session; then, in one transaction, the learning tables, the cards of every user deck and
// the pet's progress are reset and the database is bound to `email`.
// Errors: Auth "device_busy_retry" (lock busy for the whole wait), Auth "sync_pending" (unpushed
// data and the last sync failed or had no session: nothing wiped), Database.
Status account_switch_guard(db::DbPool& pool, SyncAccess& sync, host::CredentialVault& vault,
                            const std::string& email, const LockWait& wait = {});

}  // namespace talmo::auth
