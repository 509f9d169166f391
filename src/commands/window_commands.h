// Commands that act on the program's windows: open_settings_window, set_cursor_passthrough,
// set_overlay_key_window, set_overlay_view, set_overlay_shape, set_native_pet. The window work runs
// on the UI thread (the functions below are called there) and the command replies from it.
#pragma once

#include <vector>

#include "commands/dispatcher.h"
#include "host/native_pet.h"

namespace talmo::commands {

// Shows and focuses "settings" and broadcasts "settings://open-vocab" {action} ("vocab" when
// absent). WindowNotFound without a settings window; Window when the shell refuses.
Status open_settings_window(host::AppHandle& app, const std::optional<std::string>& action);

// Switches the overlay's click-through; nothing when there is no overlay. Window when refused.
Status set_cursor_passthrough(host::AppHandle& app, bool passthrough);

// InvalidInput when a side of the overlay's view `rect` is below 1.
Status check_overlay_view(const host::ContentRect& rect);

// Shows the overlay's web view only inside `rect` of the overlay, which the shell fits into the
// overlay; nothing when there is no overlay. InvalidInput as check_overlay_view; Window when
// refused.
Status set_overlay_view(host::AppHandle& app, const host::ContentRect& rect);

// The most rectangles an overlay shape may have: a pet's picture traced row by row with its
// bubbles and dialogs needs a few hundred.
inline constexpr std::size_t kMaxOverlayShapeRects = 4096;

// The rectangles of a flat list of x, y, width, height, each a whole number of logical pixels.
// InvalidInput when the count is not a multiple of four or the rectangles exceed
// kMaxOverlayShapeRects.
Result<std::vector<host::ContentRect>> read_shape_rects(const std::vector<std::int64_t>& flat);

// Shows the overlay only inside `rects` (overlay coordinates, cut to it) where the desktop has no
// compositor to show its transparent pixels: what lies outside stays visible and takes the clicks.
// True when shaped, false with a compositor or no overlay. Window when refused.
Result<bool> set_overlay_shape(host::AppHandle& app, const std::vector<host::ContentRect>& rects);

// Gives the overlay the keyboard as a pop-up or quiz to type into opens: no window manager hands
// it over unasked, and the first letters typed would go to the window that had it. Nothing
// without an overlay; Window when the shell refuses.
Status take_overlay_keyboard(host::AppHandle& app);

// The path of a set_native_pet call: {from: {x, y}, to: {x, y}, speed, durationMs, elapsedMs?,
// bounds?: {minX, minY, maxX, maxY}}, numbers in logical pixels, px/s and ms. InvalidInput when a
// field is missing, not a finite number, or a speed or time is negative.
Result<pet::PetPath> read_pet_path(const Json& path);

// InvalidInput for a pet's size outside 1..1000 or a frame rate outside 0..1000.
Status check_native_pet(const host::NativePet& pet);

// Draws the pet in the overlay's native layer; false without one (`layer` null, or it cannot be
// shown): the page draws the pet. InvalidInput as check_native_pet; Window when refused.
Result<bool> set_native_pet(host::NativePetLayer* layer, const host::NativePet& pet);

std::vector<Command> window_commands();

}  // namespace talmo::commands
