// Window: one of the program's windows as the core sees it. UI thread only: code on another
// thread posts its window work there (AppHandle::run_on_ui_thread) rather than waiting for it; a
// call from another thread fails at once. Failures are AppError kind Window with the shell's text.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "error/result.h"

namespace talmo::host {

// A rectangle inside a window, in logical units relative to the window's top left corner.
struct ContentRect {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  // x and y are relative to the native pet's top left corner: the content moves with the pet.
  bool follows_pet = false;
};

// A monitor as the desktop reports it, in physical pixels.
struct Monitor {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  double scale_factor = 1.0;
};

class Window {
 public:
  virtual ~Window() = default;

  virtual Status show() = 0;
  virtual Status hide() = 0;
  virtual Status set_focus() = 0;
  virtual Status unminimize() = 0;
  virtual Result<bool> is_visible() = 0;
  // Clicks and movement pass through to the windows below while on.
  virtual Status set_ignore_cursor_events(bool ignore) = 0;
  // Desktop logical units: native pixels divided by the desktop's scale factor (DesktopGeometry).
  virtual Status set_size(double width, double height) = 0;
  virtual Status set_position(double x, double y) = 0;
  // Shows the window's content only inside `rect`, fitted into the window (see
  // desktop::fit_content_rect); the rest of the window stays transparent. Window kind for a
  // window whose content always fills it.
  virtual Status set_content_rect(const ContentRect& rect) = 0;
  // Shows the window only inside `rects` (the window's own coordinates, cut to the window) where
  // the desktop cannot show a transparent pixel (no compositor): what lies outside, the desktop
  // shows and takes the clicks. True when shaped; false where transparency works, the window
  // staying whole. Window kind for a window whose content always fills it.
  virtual Result<bool> set_shape(const std::vector<ContentRect>& rects) = 0;
  virtual Result<std::vector<Monitor>> available_monitors() = 0;
  virtual Result<std::optional<Monitor>> primary_monitor() = 0;
};

}  // namespace talmo::host
