#include "commands/dispatcher.h"

#include <algorithm>
#include <span>

#include "commands/command_names.h"
#include "text/bounded_json.h"

namespace talmo::commands {
namespace {

// Answered inside the call: each is one short read. Not the sign-in status: it asks the desktop's
// keyring over D-Bus, which took 140 ms at start while both pages waited on this thread.
constexpr std::array<std::string_view, 2> kInlineCommands = {"get_device_id", "get_sync_status"};

// Each waits on a web service (or a download) for as long as its time-outs allow.
constexpr std::array<std::string_view, 14> kNetworkCommands = {"get_pronunciation_audio",
                                                               "create_share_link",
                                                               "fetch_app_config",
                                                               "auth_register",
                                                               "auth_update_profile",
                                                               "auth_forgot",
                                                               "auth_login",
                                                               "auth_logout",
                                                               "auth_me",
                                                               "auth_list_devices",
                                                               "auth_logout_device",
                                                               "oauth_login_google",
                                                               "check_for_update",
                                                               "install_update"};

// Each only reads its arguments before it changes a window on the UI thread. Started inside the
// call, their window changes are queued in the order they were called: run as tasks, a later place
// of the pet could reach its window before an earlier one and be overwritten by it.
constexpr std::array<std::string_view, 6> kInOrderWindowCommands = {
    "set_cursor_passthrough", "set_overlay_view",       "set_overlay_shape",
    "set_native_pet",         "set_overlay_key_window", "open_settings_window"};

bool listed(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Dispatcher::Dispatcher(std::vector<Command> commands, const ManagedStates& states,
                       host::AppHandle& app, runtime::Runtime& runtime,
                       runtime::Runtime& network_runtime, Admission admission)
    : commands_(std::move(commands)),
      states_(states),
      app_(app),
      runtime_(runtime),
      network_runtime_(network_runtime),
      window_changes_(
          WindowChanges::create(app, std::make_shared<pet::AsioTaskTimer>(runtime.executor()))),
      open_(admission == Admission::kOpen) {}

Call call_from_text(std::string name, std::string_view args_text, Responder reply,
                    std::string window) {
  std::optional<Json> args = text::parse_bounded_json(args_text);
  const bool too_deep = !args && text::nests_deeper_than(args_text, text::kMaxJsonDepth);
  return {std::move(name), std::move(args).value_or(Json(Json::value_t::discarded)),
          std::move(reply), std::move(window), too_deep};
}

std::string Dispatcher::not_found_text(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

Reply CommandContext::on_ui_thread(std::function<Reply()> job) {
  app.run_on_ui_thread([job = std::move(job), respond = respond] { respond(job()); });
  return Reply::later();
}

Reply CommandContext::latest_on_ui_thread(std::function<Reply()> job) {
  if (window_changes == nullptr) return on_ui_thread(std::move(job));
  window_changes->submit(std::string(window), std::string(command), std::move(job), respond);
  return Reply::later();
}

void Dispatcher::run(const Command& command, const Call& call, runtime::Runtime& runtime) {
  const Json& args = call.args;
  const Responder& respond = call.reply;
  // A text the JSON reader refused (a lone surrogate, for one) is named as such, not reported as
  // a missing argument.
  if (args.is_discarded()) {
    respond(Reply::rejection("invalid args for command `" + std::string(command.name) + "`: " +
                             (call.args_too_deep ? "the arguments are nested too deeply"
                                                 : "the arguments are not valid JSON")));
    return;
  }
  ArgReader reader(command.name, args, states_);
  CommandContext context{
      reader, app_, runtime, respond, call.window, command.name, window_changes_.get()};
  Reply reply = command.handler(context);
  if (reply.deferred) return;
  if (reader.failed()) reply = Reply::rejection(reader.rejection());
  respond(std::move(reply));
}

bool Dispatcher::dispatch(Call call) {
  const auto command = std::find_if(commands_.begin(), commands_.end(),
                                    [&](const Command& c) { return c.name == call.name; });
  if (command == commands_.end()) return false;
  {
    const std::lock_guard lock(mu_);
    if (!open_) {
      held_.push_back({&*command, std::move(call)});
      return true;
    }
  }
  start(*command, std::move(call));
  return true;
}

void Dispatcher::open() {
  std::vector<HeldCall> held;
  {
    const std::lock_guard lock(mu_);
    open_ = true;
    held.swap(held_);
  }
  for (HeldCall& waiting : held) start(*waiting.command, std::move(waiting.call));
}

void Dispatcher::start(const Command& command, Call call) {
  if (listed(kInlineCommands, command.name) || listed(kInOrderWindowCommands, command.name)) {
    run(command, call, runtime_);
    return;
  }
  runtime::Runtime& runtime = listed(kNetworkCommands, command.name) ? network_runtime_ : runtime_;
  runtime.spawn([this, command = &command, call = std::move(call), &runtime] {
    run(*command, call, runtime);
  });
}

}  // namespace talmo::commands
