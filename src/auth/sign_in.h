// Sign-in with e-mail and password, registration, and the completion shared with Google sign-in
// (account switch guard, stored session, "auth://changed", a sync request). Each call runs on a
// runtime task. The password is sent only in the request body; it is never logged or stored.
#pragma once

#include <optional>
#include <string>

#include "auth/account_services.h"
#include "auth/session.h"
#include "db/pool.h"
#include "host/app_handle.h"

namespace talmo::auth {

// The host name the system reports, else COMPUTERNAME or HOSTNAME when set, non-empty and valid
// UTF-8; else nothing.
std::optional<std::string> local_device_name();

// Errors: Auth "bad_request" for fields check_sign_in_fields refuses, Auth "app_data_dir: ..." or
// "device_id" (nothing sent for these three), the client's reasons, Network
// "network" when a 2xx reply has no non-empty text "sessionToken", and those of complete_sign_in.
Result<AuthStatus> auth_login(AccountServices& services, host::AppHandle& app, db::DbPool& pool,
                              const std::string& email, const std::string& password);

// Errors: Auth "bad_request" for fields check_registration_fields refuses (nothing sent), the
// client's reasons. No session is created.
Status auth_register(const AccountServices& services, const std::string& email,
                     const std::string& password, const std::string& name,
                     const std::optional<Json>& utm);

// Who named the account a sign-in completes.
enum class AccountNamedBy {
  kUser,     // the user typed the address: sync may go on at once
  kService,  // an outside page chose it: unless it is the account the data is already bound to,
             // sync waits until the user has seen and confirmed it
};

// The switch guard, the wait for confirmation (set for a service-named account new to this
// data, cleared for a user-named one), the stored session, "auth://changed" and a sync request.
// Errors: those of account_switch_guard (nothing stored), Database, Auth "keychain".
Result<AuthStatus> complete_sign_in(AccountServices& services, host::AppHandle& app,
                                    db::DbPool& pool, const std::string& token,
                                    const std::string& email, AccountNamedBy named_by);

}  // namespace talmo::auth
