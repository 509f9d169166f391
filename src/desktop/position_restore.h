// The pet-position restore decision: whether the pet's saved position still lies on the desktop
// and what "pet://position-restore" then carries. The database read and the broadcast are the
// restore task's. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "desktop/geometry.h"
#include "host/json.h"

namespace talmo::desktop {

inline constexpr std::string_view kPositionRestoreEvent = "pet://position-restore";

// The saved position in the overlay's coordinates.
struct PositionRestorePayload {
  std::int64_t x = 0;
  std::int64_t y = 0;

  bool operator==(const PositionRestorePayload&) const = default;
};

// {"x", "y"} in this order, as integers.
Json to_json(const PositionRestorePayload& payload);

// Returns the payload when 0 <= x < width and 0 <= y < height of `geometry` (the right and bottom
// edges lie outside); nothing otherwise, and then no event is sent.
std::optional<PositionRestorePayload> position_restore_payload(std::int64_t x, std::int64_t y,
                                                               const DesktopGeometry& geometry);

}  // namespace talmo::desktop
