/*
 * Turns the desktop geometry into the integer reply in two steps: the values are first fitted into
 * unsigned 32-bit fields, then written out as JSON under the field names.
 */
#include "desktop/screen_size.h"

#include "desktop/saturate.h"

namespace talmo::desktop {

ScreenSize screen_size(const DesktopGeometry& geometry) {
  // menu_bar_height is copied without saturation: brace initialisation rejects narrowing, so its
  // type already fits an unsigned 32-bit field.
  return {
      .width = saturate_to_u32(geometry.width),
      .height = saturate_to_u32(geometry.height),
      .menu_bar_height = geometry.menu_bar_height,
      .primary_offset_x = saturate_to_u32(geometry.primary_offset_x),
      .primary_offset_y = saturate_to_u32(geometry.primary_offset_y),
      .primary_width = saturate_to_u32(geometry.primary_width),
      .primary_height = saturate_to_u32(geometry.primary_height),
  };
}

Json to_json(const ScreenSize& size) {
  return {
      {"width", size.width},
      {"height", size.height},
      {"menu_bar_height", size.menu_bar_height},
      {"primary_offset_x", size.primary_offset_x},
      {"primary_offset_y", size.primary_offset_y},
      {"primary_width", size.primary_width},
      {"primary_height", size.primary_height},
  };
}

}  // namespace talmo::desktop
