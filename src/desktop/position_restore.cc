/*
 * Checks a saved position against the size of the desktop box and returns it unchanged when it
 * lies inside.
 */
#include "desktop/position_restore.h"

namespace talmo::desktop {
namespace {

bool within(std::int64_t value, double extent) {
  // INT64_MAX becomes 2^63 as a double, still beyond a desktop's extent.
  return value >= 0 && static_cast<double>(value) < extent;
}

}  // namespace

Json to_json(const PositionRestorePayload& payload) { return {{"x", payload.x}, {"y", payload.y}}; }

std::optional<PositionRestorePayload> position_restore_payload(std::int64_t x, std::int64_t y,
                                                               const DesktopGeometry& geometry) {
  if (!within(x, geometry.width) || !within(y, geometry.height)) return std::nullopt;
  return PositionRestorePayload{x, y};
}

}  // namespace talmo::desktop
