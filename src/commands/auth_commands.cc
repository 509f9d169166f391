/*
 * Binds the account command names to handlers that unpack a call and pass it to the auth
 * functions. Every handler keeps the same order: states first, then arguments, then one failed()
 * check, and only after it the first dereference of a state pointer, which is null when the state
 * is not registered. Since the reader keeps its first failure, the reading order also decides
 * which fault the page is told about. The handlers capture nothing; what they share is the managed
 * account services, database pool and Google sign-in.
 */
#include "commands/auth_commands.h"

#include "auth/account_switch.h"
#include "auth/google_sign_in.h"
#include "auth/profile.h"
#include "auth/sign_in.h"
#include "auth/sign_out.h"
#include "auth/sync_confirmation.h"
#include "auth/utm.h"

namespace talmo::commands {

using auth::AccountServices;

// The dispatcher chooses the runtime by command name, so the network names here must match its
// list. Renaming auth_login in this table alone would move its wait on the service to the local
// runtime.
std::vector<Command> auth_commands() {
  return {
      {"get_auth_status",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return Reply::success(Json(auth::get_auth_status(*account->vault)));
       }},
      {"auth_register",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         const auto email = c.args.text("email");
         const auto password = c.args.text("password");
         const auto name = c.args.text("name");
         // Kept raw because read_utm() does its own parsing; an absent utm reaches it as JSON
         // null.
         const Json utm_argument = c.args.optional_value("utm");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // Parsed only once the other arguments have passed, so a missing e-mail is reported ahead
         // of a malformed utm.
         const auto utm = auth::read_utm(utm_argument);
         // Sent as a plain text, the form other bad arguments take, and not as an error record.
         if (!utm) return Reply::rejection(utm.error().message());
         return reply_with(auth::auth_register(*account, email, password, name, *utm));
       }},
      {"auth_update_profile",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         const auto name = c.args.text("name");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::auth_update_profile(*account, c.app, name));
       }},
      {"auth_forgot",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         // text() checks for a string and nothing more, so an empty e-mail goes on to
         // auth_forgot().
         const auto email = c.args.text("email");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::auth_forgot(*account, email));
       }},
      {"auth_login",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         const auto db = c.args.state<db::DbPool>("db");
         const auto email = c.args.text("email");
         const auto password = c.args.text("password");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // The local shared pointers keep the account services and the pool alive until the
         // sign-in returns.
         return reply_with(auth::auth_login(*account, c.app, *db, email, password));
       }},
      {"auth_logout",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         const auto db = c.args.state<db::DbPool>("db");
         // Required and strictly boolean: a call without force is rejected, not treated as false.
         const bool force = c.args.boolean("force");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::auth_logout(*account, c.app, *db, force));
       }},
      {"auth_discard_unsynced",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(
             auth::discard_unsynced_data(*db, *account->sync, *account->vault, account->lock_wait));
       }},
      {"auth_me",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::auth_me(*account, c.app));
       }},
      {"auth_list_devices",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::auth_list_devices(*account, c.app));
       }},
      {"auth_logout_device",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         // The JSON key is camelCase; a call that sends session_id instead is rejected for a
         // missing sessionId.
         const auto session_id = c.args.text("sessionId");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::auth_logout_device(*account, c.app, session_id));
       }},
      {"oauth_login_google",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         // The same managed object that oauth_cancel takes, which is how a cancel reaches the
         // sign-in.
         const auto google = c.args.state<auth::GoogleSignIn>("google");
         const auto db = c.args.state<db::DbPool>("db");
         const Json utm_argument = c.args.optional_value("utm");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         const auto utm = auth::read_utm(utm_argument);
         if (!utm) return Reply::rejection(utm.error().message());
         return reply_with(google->run(*account, c.app, *db, *utm));
       }},
      {"is_google_sign_in_enabled",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return Reply::success(Json(auth::google_sign_in_enabled(*account)));
       }},
      {"is_sync_confirmation_pending",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::sync_confirmation_pending(*account, *db));
       }},
      {"confirm_sync_account",
       [](CommandContext& c) {
         const auto account = c.args.state<AccountServices>("account");
         const auto db = c.args.state<db::DbPool>("db");
         const auto email = c.args.text("email");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(auth::confirm_sync_account(*account, *db, email));
       }},
      {"oauth_cancel",
       [](CommandContext& c) {
         // Not on the dispatcher's network list, so with separate runtimes a cancel does not queue
         // behind sign-ins that occupy the network threads.
         const auto google = c.args.state<auth::GoogleSignIn>("google");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         google->cancel();
         // Null says only that cancel() has returned. How the sign-in ended is the answer to the
         // oauth_login_google call itself.
         return Reply::success(nullptr);
       }},
  };
}

}  // namespace talmo::commands
