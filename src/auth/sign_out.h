// Sign-out: unless forced, one sync cycle under the sync lock first so nothing recorded here is
// left behind (none while the account awaits the user's confirmation: nothing may go to it); then
// the service is told, the stored session removed and every window informed. Local data and the
// account binding stay. Runs on a runtime task.
#pragma once

#include "auth/account_services.h"
#include "db/pool.h"
#include "host/app_handle.h"

namespace talmo::auth {

// Errors: Auth "device_busy_retry" or "sync_pending" (session kept), Database (reading whether
// the account awaits confirmation), Auth "keychain".
Status auth_logout(AccountServices& services, host::AppHandle& app, db::DbPool& pool, bool force);

}  // namespace talmo::auth
