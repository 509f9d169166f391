// The desktop geometry: the bounding box of all monitors in desktop logical units (physical
// pixels divided by the desktop's scale factor, see desktop_factor) and the primary monitor's
// place inside it, computed from what the window shell reports about the monitors. Pure; safe
// from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "host/window.h"

namespace talmo::desktop {

// The label of the window that covers the desktop.
inline constexpr std::string_view kOverlayLabel = "overlay";

// The shell's answers to "which monitors are there" and "which one is primary". A failed query
// holds its error, of kind Window with the shell's text.
struct MonitorReport {
  Result<std::vector<host::Monitor>> monitors;
  Result<std::optional<host::Monitor>> primary;
};

// The cached record. Offsets and sizes are whole numbers of logical units.
struct DesktopGeometry {
  double origin_x = 0;  // left edge of the box of all monitors
  double origin_y = 0;  // top edge of that box
  double width = 1920;
  double height = 1080;
  double scale_factor = 1.0;     // the overlay's pixel ratio (1.0 without a primary monitor)
  double primary_offset_x = 0;   // primary's left edge from the box's left edge
  double primary_offset_y = 0;   // primary's top edge from the box's top edge
  double primary_width = 1920;   // primary's size, logical units
  double primary_height = 1080;  //
  // Kept free at the top of the primary monitor; 28 only until a refresh succeeds.
  std::uint32_t menu_bar_height = 28;

  bool operator==(const DesktopGeometry&) const = default;
};

// The most the box of the monitors covered may span, in physical pixels: a side, and an area
// (the overlay's picture takes 4 bytes a pixel: 256 MB). Three 4K monitors side by side fit.
inline constexpr std::int64_t kMostDesktopSide = 16384;
inline constexpr std::int64_t kMostDesktopArea = std::int64_t{8192} * 8192;

// The scale factor to divide by: `scale_factor` when it is a finite number above 0.01, else 1.0,
// so that no conversion divides by zero or yields an infinite or undefined coordinate.
double usable_scale_factor(double scale_factor);

// Computes the geometry (with `menu_bar_height` 0) from the report. The monitors covered are the
// primary (else the first listed) and each other one, nearest first, that keeps their box within
// kMostDesktopSide and kMostDesktopArea: a monitor set far away is left out, not covered by a
// window of gigabytes. Every monitor is divided by
// one factor, that of the monitor the toolkit draws the overlay at: the one holding the desktop's
// centre (desktop_factor), the primary in every usual layout; coordinates are rounded halves away
// from zero. Without a primary
// monitor (or when its query failed) the scale is 1.0, the offsets 0 and the primary's size the
// whole box.
// Errors: the list query's own error when it failed; with no monitors listed, the primary
// query's error when it failed, or MonitorNotFound "overlay" when there is no primary either.
Result<DesktopGeometry> compute_desktop_geometry(const MonitorReport& report);

}  // namespace talmo::desktop
