// The user's confirmation of the account that a sign-in named without the user typing it (Google
// sign-in): until the user has seen its e-mail and confirmed it, sync sends this device's data to
// it and takes its data from it not at all. Runs on a runtime task.
#pragma once

#include <string>

#include "auth/account_services.h"
#include "db/pool.h"
#include "error/result.h"

namespace talmo::auth {

// True when someone is signed in and sync waits for the user to confirm that account.
// Errors: Database.
Result<bool> sync_confirmation_pending(const AccountServices& services, db::DbPool& pool);

// The user has seen `email` and lets this device sync with it: clears the wait and asks for a
// sync. `email` must name the signed-in account, so a confirmation never passes to another one
// that signed in meanwhile. Errors: Auth "not_logged_in", Auth "account_changed" (nothing
// changes), Database.
Status confirm_sync_account(AccountServices& services, db::DbPool& pool, const std::string& email);

}  // namespace talmo::auth
