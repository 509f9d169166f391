// ScreenSize: the reply of "get_screen_size", taken from the cached desktop geometry. Pure.
#pragma once

#include <cstdint>

#include "desktop/geometry.h"
#include "host/json.h"

namespace talmo::desktop {

// Logical units, each field saturated to an unsigned 32-bit integer.
struct ScreenSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t menu_bar_height = 0;
  std::uint32_t primary_offset_x = 0;
  std::uint32_t primary_offset_y = 0;
  std::uint32_t primary_width = 0;
  std::uint32_t primary_height = 0;

  bool operator==(const ScreenSize&) const = default;
};

// Returns the reply for `geometry`: negative and undefined values give 0, values beyond the
// 32-bit range its maximum, fractions are dropped.
ScreenSize screen_size(const DesktopGeometry& geometry);

// {"width", "height", "menu_bar_height", "primary_offset_x", "primary_offset_y",
//  "primary_width", "primary_height"} in this order.
Json to_json(const ScreenSize& size);

}  // namespace talmo::desktop
