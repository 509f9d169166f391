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

Status set_overlay_view(host::AppHandle& app, const host::ContentRect& rect) {
  if (rect.width < 1 || rect.height < 1) {
    return AppError::invalid_input("the overlay's view needs a width and a height of at least 1");
  }
  const auto overlay = app.window("overlay");
  if (!overlay) return {};
  return overlay->set_content_rect(rect);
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
      {"set_overlay_view",
       [](CommandContext& c) {
         const host::ContentRect rect{c.args.i64("x"), c.args.i64("y"), c.args.i64("width"),
                                      c.args.i64("height")};
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return c.on_ui_thread(
             [&app = c.app, rect] { return reply_with(set_overlay_view(app, rect)); });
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
