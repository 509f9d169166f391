/*
 * Turns an e-mail and password into a stored session, or sends a registration. auth_login checks
 * the fields and finds the device identity before it posts, then hands the token to
 * complete_sign_in. That function works in a fixed order: fit check, switch guard, sync hold,
 * vault, event, sync request. A failure at one step returns before the later ones run, so windows
 * hear only of a session that was stored. auth_register posts and stores nothing.
 */
#include "auth/sign_in.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

#include "auth/account_fields.h"
#include "auth/account_switch.h"
#include "logging/logging.h"
#include "sync/state.h"
#include "text/same_email.h"
#include "text/utf8.h"

namespace talmo::auth {

std::optional<std::string> local_device_name() {
  // Desktop sessions seldom export HOSTNAME; the system's own name is what the user knows.
  std::array<char, 256> name{};
  // One byte less than the buffer is offered, so the zero-filled last byte still ends the text
  // when a long name is cut without a terminator.
  if (::gethostname(name.data(), name.size() - 1) == 0) {
    const std::string host(name.data());
    // The name goes into a JSON body, which has to be UTF-8; an empty or malformed one falls
    // through to the variables.
    if (!host.empty() && text::is_valid_utf8(host)) return host;
  }
  for (const char* variable : {"COMPUTERNAME", "HOSTNAME"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0' && text::is_valid_utf8(value)) return std::string(value);
  }
  return std::nullopt;
}

Result<AuthStatus> auth_login(AccountServices& services, host::AppHandle& app, db::DbPool& pool,
                              const std::string& email, const std::string& password) {
  if (Status fits = check_sign_in_fields(email, password); !fits) return fits.error();
  const auto folder = app.app_data_dir();
  if (!folder) return AppError::auth("app_data_dir: no application-data folder");
  const auto device_id = services.device_identity(*folder);
  if (!device_id) return AppError::auth("device_id");
  Json body = {{"email", email}, {"password", password}, {"deviceIdHash", *device_id}};
  // Without a usable name the member is left out rather than sent empty.
  if (const auto name = local_device_name()) body["deviceName"] = *name;
  logging::logger("talmo_lib::commands::auth")->info("login: signing in {}", email);
  // The reader runs on the reply and makes a missing or unusable token an error, so the single
  // check below covers both a failed request and a useless reply.
  const auto token = services.client->post("/api/auth/login", body, std::nullopt,
                                           [](const Json& reply) -> Result<std::string> {
                                             auto token = reply_text(reply, "sessionToken");
                                             if (!token) return AppError::network("network");
                                             return std::move(*token);
                                           });
  if (!token) return token.error();
  return complete_sign_in(services, app, pool, *token, email, AccountNamedBy::kUser);
}

Status auth_register(const AccountServices& services, const std::string& email,
                     const std::string& password, const std::string& name,
                     const std::optional<Json>& utm) {
  if (Status fits = check_registration_fields(email, password, name); !fits) return fits;
  Json body = {{"email", email}, {"password", password}, {"name", name}};
  // Added only when given, so the body never carries a null utm.
  if (utm) body["utm"] = *utm;
  const auto reply = services.client->post("/api/auth/register", body);
  if (!reply) return reply.error();
  return {};
}

namespace {

// The account the local data belongs to, if any.
Result<std::optional<std::string>> bound_account(db::DbPool& pool) {
  // An error means the database could not be read; success holding nothing means the data belongs
  // to no account yet.
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto row = sync::load_sync_state(**connection);
  if (!row) return std::move(row).error();
  return row->account_email;
}

// Before the session is stored, so no sync can run between the two.
Status hold_or_release_sync(db::DbPool& pool, const std::optional<std::string>& bound,
                            const std::string& email, AccountNamedBy named_by) {
  // With no bound account nothing is known, so a service-named account is held on fresh data too.
  const bool known = bound && text::same_email(*bound, email);
  // Returns without writing: a wait still pending from an earlier sign-in to this same account
  // must survive, and writing false would end it unconfirmed.
  if (named_by == AccountNamedBy::kService && known) return {};
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  // Past the return above, kService means an account new to this data: bound to ann and named bob
  // gives true. A user-named account gives false, which clears a wait left from before.
  const bool hold = named_by == AccountNamedBy::kService;
  if (hold) {
    logging::logger("talmo_lib::commands::auth")
        ->info("sign-in: sync waits until the user confirms {}", email);
  }
  return sync::set_confirmation_pending(**connection, hold);
}

}  // namespace

Result<AuthStatus> complete_sign_in(AccountServices& services, host::AppHandle& app,
                                    db::DbPool& pool, const std::string& token,
                                    const std::string& email, AccountNamedBy named_by) {
  // The switch wipes the previous account's data: only once the new session is known to fit.
  if (Status fits = check_session_fits({token, email}); !fits) return fits.error();
  // Read before the guard, because a switch binds the data to the new account. Read afterwards,
  // that account would look known and would not be held.
  const auto bound = bound_account(pool);
  if (!bound) return bound.error();
  if (Status guarded =
          account_switch_guard(pool, *services.sync, *services.vault, email, services.lock_wait);
      !guarded) {
    return guarded.error();
  }
  if (Status held = hold_or_release_sync(pool, *bound, email, named_by); !held) {
    return held.error();
  }
  if (Status saved = save_session(*services.vault, {token, email}); !saved) return saved.error();
  const AuthStatus status{true, email};
  emit_auth_changed(app, status);
  // Failures of the previous session (a sign-out's last sync that could not reach the service)
  // must not hold back the new session's first sync.
  services.sync->reset_backoff();
  services.sync->request_sync("login");
  return status;
}

}  // namespace talmo::auth
