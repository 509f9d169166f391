/*
 * Checks the arguments of the window commands and carries them out on the overlay, the settings
 * window and the native pet layer. Each handler in the command table reads its arguments, answers
 * a refusal at once and hands the rest to latest_on_ui_thread, where a later call can replace one
 * still waiting. The queued work calls the functions above the table, which look their window up
 * only at that moment, and turns the result into the reply. A missing overlay counts as nothing to
 * do, while a missing settings window is an error.
 */
#include "commands/window_commands.h"

#include <cmath>

#include "commands/sync_commands.h"

namespace talmo::commands {
namespace {

// The finite number under `key` of `object`, or nothing.
std::optional<double> finite(const Json& object, const char* key) {
  // On anything but an object find() gives end(), so a caller may pass an array or a number and
  // gets nothing back.
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  // Integers pass as well and are widened, so 952 and 952.0 read alike; a text such as "0" is not
  // converted.
  const double value = found->get<double>();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Both coordinates or nothing: {"x": 3} alone yields no point, so no half-read position reaches a
// path.
std::optional<pet::PathPoint> point(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_object()) return std::nullopt;
  const auto x = finite(*found, "x");
  const auto y = finite(*found, "y");
  if (!x || !y) return std::nullopt;
  return pet::PathPoint{*x, *y};
}

}  // namespace

Result<pet::PetPath> read_pet_path(const Json& path) {
  const auto wrong = [](const std::string& what) {
    return AppError::invalid_input("the pet's path needs " + what);
  };
  // Tested first so that an array or a text is refused for its type and not for lacking from and
  // to.
  if (!path.is_object()) return wrong("to be an object");
  const auto from = point(path, "from");
  const auto to = point(path, "to");
  if (!from || !to) return wrong("from and to, each with a finite x and y");
  const auto speed = finite(path, "speed");
  const auto duration = finite(path, "durationMs");
  // Zero is accepted for both: a walk may give a speed with durationMs 0, a slide a duration with
  // speed 0.
  if (!speed || !duration || *speed < 0 || *duration < 0) {
    return wrong("a speed and a durationMs of at least 0");
  }
  // Only a missing key means 0. A present one must hold a number, so an explicit null is refused
  // here, although null bounds below count as none.
  const auto elapsed = path.contains("elapsedMs") ? finite(path, "elapsedMs") : 0.0;
  if (!elapsed || *elapsed < 0) return wrong("an elapsedMs of at least 0 when given");
  pet::PetPath read{*from, *to, *speed, *duration, std::nullopt, *elapsed};
  if (const auto bounds = path.find("bounds"); bounds != path.end() && !bounds->is_null()) {
    const auto min_x = finite(*bounds, "minX");
    const auto min_y = finite(*bounds, "minY");
    const auto max_x = finite(*bounds, "maxX");
    const auto max_y = finite(*bounds, "maxY");
    // The reads above may run before the is_object test because finite() finds nothing in other
    // types. One missing side refuses the whole path instead of dropping the box.
    if (!bounds->is_object() || !min_x || !min_y || !max_x || !max_y) {
      return wrong("bounds with a finite minX, minY, maxX and maxY");
    }
    read.bounds = pet::PathBounds{*min_x, *min_y, *max_x, *max_y};
  }
  return read;
}

Status check_native_pet(const host::NativePet& pet) {
  if (pet.size < 1 || pet.size > 1000) {
    return AppError::invalid_input("the pet's size must lie between 1 and 1000");
  }
  if (pet.frame_rate < 0 || pet.frame_rate > 1000) {
    return AppError::invalid_input("the pet's frame rate must lie between 0 and 1000");
  }
  return {};
}

Result<bool> set_native_pet(host::NativePetLayer* layer, const host::NativePet& pet) {
  // Checked before the layer is looked at, so a wrong size is an error on every desktop and not a
  // plain false where no layer exists.
  if (Status checked = check_native_pet(pet); !checked) return checked.error();
  if (layer == nullptr) return false;
  return layer->show_native_pet(pet);
}

Status open_settings_window(host::AppHandle& app, const std::optional<std::string>& action) {
  const auto settings = app.window("settings");
  if (!settings) return AppError::window_not_found("settings");
  // The order matters: the window is shown, then focused, then told its action. A refusal at
  // either step returns early, so no event goes out for a window that did not open.
  if (Status shown = settings->show(); !shown) return shown;
  if (Status focused = settings->set_focus(); !focused) return focused;
  // The action is passed on as it came, unknown names included; only an absent one is replaced.
  app.emit_event("settings://open-vocab", Json{{"action", action.value_or("vocab")}});
  return {};
}

Status set_cursor_passthrough(host::AppHandle& app, bool passthrough) {
  const auto overlay = app.window("overlay");
  if (!overlay) return {};
  return overlay->set_ignore_cursor_events(passthrough);
}

Status check_overlay_view(const host::ContentRect& rect) {
  if (rect.width < 1 || rect.height < 1) {
    return AppError::invalid_input("the overlay's view needs a width and a height of at least 1");
  }
  return {};
}

Status set_overlay_view(host::AppHandle& app, const host::ContentRect& rect) {
  // The command has checked the same rectangle before queueing; this repeats it for direct
  // callers, and ahead of the lookup, so a bad rectangle fails even without an overlay.
  if (Status checked = check_overlay_view(rect); !checked) return checked;
  const auto overlay = app.window("overlay");
  if (!overlay) return {};
  return overlay->set_content_rect(rect);
}

Result<std::vector<host::ContentRect>> read_shape_rects(const std::vector<std::int64_t>& flat) {
  // An empty list passes, as 0 % 4 is 0, and gives an empty shape; 7 numbers leave a remainder of
  // 3 and are refused.
  if (flat.size() % 4 != 0) {
    return AppError::invalid_input(
        "the overlay's shape needs x, y, width and height per rectangle");
  }
  // With a bound of 4096, up to 16384 numbers are read. Testing it before reserve() keeps an
  // oversized list from allocating the rectangles.
  if (flat.size() / 4 > kMaxOverlayShapeRects) {
    return AppError::invalid_input("the overlay's shape has more than " +
                                   std::to_string(kMaxOverlayShapeRects) + " rectangles");
  }
  std::vector<host::ContentRect> rects;
  rects.reserve(flat.size() / 4);
  // The multiple-of-four test above keeps i + 3 within the list on the last round.
  for (std::size_t i = 0; i < flat.size(); i += 4) {
    rects.push_back({flat[i], flat[i + 1], flat[i + 2], flat[i + 3]});
  }
  return rects;
}

Result<bool> set_overlay_shape(host::AppHandle& app, const std::vector<host::ContentRect>& rects) {
  const auto overlay = app.window("overlay");
  if (!overlay) return false;
  return overlay->set_shape(rects);
}

Status take_overlay_keyboard(host::AppHandle& app) {
  const auto overlay = app.window("overlay");
  if (!overlay) return {};
  return overlay->set_focus();
}

std::vector<Command> window_commands() {
  return {
      {"set_cursor_passthrough",
       [](CommandContext& c) {
         const bool passthrough = c.args.boolean("passthrough");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // The work runs later, so it copies the flag and holds no reference to the context `c`;
         // the app is held by reference and must outlive the queue.
         return c.latest_on_ui_thread([&app = c.app, passthrough] {
           return reply_with(set_cursor_passthrough(app, passthrough));
         });
       }},
      {"set_overlay_key_window",
       [](CommandContext& c) {
         const bool active = c.args.boolean("active");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // An end goes through the queue too, so that it replaces a start still waiting.
         if (!active) return c.latest_on_ui_thread([] { return Reply::success(nullptr); });
         // Asked for as the call comes in, outside the queued work, so a start that is later
         // replaced has still requested its sync. An end requests none.
         request_sync(c, "pet_interaction");
         return c.latest_on_ui_thread(
             [&app = c.app] { return reply_with(take_overlay_keyboard(app)); });
       }},
      {"set_overlay_view",
       [](CommandContext& c) {
         // Braces evaluate left to right, so the arguments are read in the order x, y, width,
         // height.
         host::ContentRect rect{c.args.i64("x"), c.args.i64("y"), c.args.i64("width"),
                                c.args.i64("height")};
         // Read as a raw value because it may be absent: null counts as false, while a number or a
         // text is refused below.
         const Json follows_pet = c.args.optional_value("followPet");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         if (!follows_pet.is_null() && !follows_pet.is_boolean()) {
           return Reply::error(AppError::invalid_input("followPet must be true or false"));
         }
         rect.follows_pet = follows_pet.is_boolean() && follows_pet.get<bool>();
         // Refused here, a wrong call cannot replace a right one still waiting.
         if (Status checked = check_overlay_view(rect); !checked) return reply_with(checked);
         return c.latest_on_ui_thread(
             [&app = c.app, rect] { return reply_with(set_overlay_view(app, rect)); });
       }},
      {"set_overlay_shape",
       [](CommandContext& c) {
         const std::vector<std::int64_t> flat = c.args.i64_list("rects");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         Result<std::vector<host::ContentRect>> rects = read_shape_rects(flat);
         if (!rects) return Reply::error(rects.error());
         // The list is already validated and moves into the closure, so a malformed shape is
         // answered at once and never replaces a good one that waits.
         return c.latest_on_ui_thread([&app = c.app, rects = std::move(*rects)] {
           const Result<bool> shaped = set_overlay_shape(app, rects);
           if (!shaped) return Reply::error(shaped.error());
           return Reply::success(Json{{"shaped", *shaped}});
         });
       }},
      {"set_native_pet",
       [](CommandContext& c) {
         // The empty braces hold the path's place until it has been read below. An absent
         // frameRate becomes 0, which check_native_pet accepts.
         host::NativePet pet{c.args.text("clip"),
                             c.args.i64("size"),
                             c.args.boolean("facingLeft"),
                             c.args.boolean("visible"),
                             {},
                             c.args.optional_i64("frameRate").value_or(0)};
         const Json path = c.args.record("path");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         Result<pet::PetPath> read = read_pet_path(path);
         if (!read) return Reply::error(read.error());
         pet.path = *read;
         // Checked ahead of the queue for the same reason as the overlay's view; set_native_pet
         // checks again when the work runs.
         if (Status checked = check_native_pet(pet); !checked) return reply_with(checked);
         // The layer is fetched now and kept in the closure. Without one, get() gives null and the
         // reply is {"native": false}, which is a success.
         return c.latest_on_ui_thread([layer = c.args.optional_state<host::NativePetLayer>(), pet] {
           const Result<bool> shown = set_native_pet(layer.get(), pet);
           if (!shown) return Reply::error(shown.error());
           return Reply::success(Json{{"native", *shown}});
         });
       }},
      {"open_settings_window",
       [](CommandContext& c) {
         const auto action = c.args.optional_text("action");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return c.latest_on_ui_thread(
             [&app = c.app, action] { return reply_with(open_settings_window(app, action)); });
       }},
  };
}

}  // namespace talmo::commands
