// The decisions of the global mouse tracker: turning the physical cursor position into the
// overlay's coordinates and deciding, tick by tick, whether "app://global-mouse" is sent. The
// timer, the cursor read and the broadcast are the shell's. A MouseTrackerState belongs to the one
// task that ticks it; it is not shared between threads.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "desktop/geometry.h"
#include "desktop/screen_layout.h"
#include "host/json.h"

namespace talmo::desktop {

inline constexpr std::string_view kGlobalMouseEvent = "app://global-mouse";
inline constexpr std::chrono::milliseconds kMouseTrackerInterval{33};

// The payload of "app://global-mouse": the cursor in the overlay's logical units, not rounded.
struct GlobalMousePayload {
  double x = 0;
  double y = 0;

  bool operator==(const GlobalMousePayload&) const = default;
};

// {"x", "y"} in this order.
Json to_json(const GlobalMousePayload& payload);

// Returns the cursor's place in the overlay: physical pixels divided by the scale factor (1.0
// when it is unusable, see usable_scale_factor), minus the overlay's origin.
GlobalMousePayload cursor_to_overlay(PhysicalPoint cursor, const OverlayTransform& transform);

class MouseTrackerState {
 public:
  // Every this many ticks (about 5 s) the transform is taken again from the cache.
  static constexpr std::uint32_t kGeometryRereadTicks = 150;

  // Starts with `transform` and nothing sent yet; `read_geometry` gives the cached geometry for
  // the periodic re-read.
  MouseTrackerState(OverlayTransform transform, std::function<DesktopGeometry()> read_geometry);

  // One timer tick, with the cursor read on it (nothing when the read failed). Returns the
  // payload to broadcast: on the first successful read, and afterwards whenever the position
  // moved by at least half a logical unit on either axis since the last payload; else nothing.
  std::optional<GlobalMousePayload> tick(std::optional<PhysicalPoint> cursor);

  // Takes the transform from the cache now, the screens having changed.
  void reread_geometry();

 private:
  OverlayTransform transform_;
  std::function<DesktopGeometry()> read_geometry_;
  std::optional<GlobalMousePayload> last_sent_;
  std::uint32_t ticks_ = 0;
};

}  // namespace talmo::desktop
