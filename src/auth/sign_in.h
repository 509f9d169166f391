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

// Errors: Auth "app_data_dir: ..." or "device_id" (nothing sent), the client's reasons, Network
// "network" when a 2xx reply has no text "sessionToken", and those of complete_sign_in.
Result<AuthStatus> auth_login(AccountServices& services, host::AppHandle& app, db::DbPool& pool,
                              const std::string& email, const std::string& password);

// Errors: the client's reasons. No session is created.
Status auth_register(const AccountServices& services, const std::string& email,
                     const std::string& password, const std::string& name,
                     const std::optional<Json>& utm);

// Errors: those of account_switch_guard (nothing stored), Auth "keychain".
Result<AuthStatus> complete_sign_in(AccountServices& services, host::AppHandle& app,
                                    db::DbPool& pool, const std::string& token,
                                    const std::string& email);

}  // namespace talmo::auth
