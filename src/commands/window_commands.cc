#include "commands/window_commands.h"

#include "commands/sync_commands.h"

namespace talmo::commands {

Status open_settings_window(host::AppHandle& app, const std::optional<std::string>& action) {
  const auto settings = app.window("settings");
  if (!settings) return AppError::window_not_found("settings");
  if (Status shown = settings->show(); !shown) return shown;
  if (Status focused = settings->set_focus(); !focused) return focused;
  app.emit_event("settings://open-vocab", Json{{"action", action.value_or("vocab")}});
  return {};
}

Status set_cursor_passthrough(host::AppHandle& app, bool passthrough) {
  const auto overlay = app.window("overlay");
  if (!overlay) return {};
  return overlay->set_ignore_cursor_events(passthrough);
}

std::vector<Command> window_commands() {
  return {
      {"set_cursor_passthrough",
       [](CommandContext& c) {
         const bool passthrough = c.args.boolean("passthrough");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return c.on_ui_thread([&app = c.app, passthrough] {
           return reply_with(set_cursor_passthrough(app, passthrough));
         });
       }},
      {"set_overlay_key_window",
       [](CommandContext& c) {
         const bool active = c.args.boolean("active");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // The windows stay as they are; a pet interaction asks for a sync run.
         if (active) request_sync(c, "pet_interaction");
         return Reply::success(nullptr);
       }},
      {"open_settings_window",
       [](CommandContext& c) {
         const auto action = c.args.optional_text("action");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return c.on_ui_thread(
             [&app = c.app, action] { return reply_with(open_settings_window(app, action)); });
       }},
  };
}

}  // namespace talmo::commands
