// Sign-out: unless forced, one sync cycle under the sync lock first so nothing recorded here is
// left behind; then the service is told, the stored session removed and every window informed.
// Local data and the account binding stay. Runs on a runtime task.
#pragma once

#include "auth/account_services.h"
#include "host/app_handle.h"

namespace talmo::auth {

// Errors: Auth "device_busy_retry" or "sync_pending" (session kept), Auth "keychain".
Status auth_logout(AccountServices& services, host::AppHandle& app, bool force);

}  // namespace talmo::auth
