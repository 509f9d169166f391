#include "desktop/mouse_tracker_state.h"

#include <cmath>
#include <utility>

namespace talmo::desktop {
namespace {

constexpr double kMinimumMove = 0.5;

bool moved_enough(const GlobalMousePayload& from, const GlobalMousePayload& to) {
  return std::abs(to.x - from.x) >= kMinimumMove || std::abs(to.y - from.y) >= kMinimumMove;
}

}  // namespace

Json to_json(const GlobalMousePayload& payload) { return {{"x", payload.x}, {"y", payload.y}}; }

GlobalMousePayload cursor_to_overlay(PhysicalPoint cursor, const OverlayTransform& transform) {
  const double scale = usable_scale_factor(transform.scale_factor);
  return {cursor.x / scale - transform.origin_x, cursor.y / scale - transform.origin_y};
}

MouseTrackerState::MouseTrackerState(OverlayTransform transform,
                                     std::function<DesktopGeometry()> read_geometry)
    : transform_(transform), read_geometry_(std::move(read_geometry)) {}

std::optional<GlobalMousePayload> MouseTrackerState::tick(std::optional<PhysicalPoint> cursor) {
  ++ticks_;
  if (ticks_ % kGeometryRereadTicks == 0) transform_ = overlay_transform(read_geometry_());
  if (!cursor) return std::nullopt;

  const GlobalMousePayload position = cursor_to_overlay(*cursor, transform_);
  if (last_sent_ && !moved_enough(*last_sent_, position)) return std::nullopt;
  last_sent_ = position;
  return position;
}

void MouseTrackerState::reread_geometry() { transform_ = overlay_transform(read_geometry_()); }

}  // namespace talmo::desktop
