/*
 * Turns a path into a start time and a length once, in follow, and then computes the place for a
 * given moment from those, without stepping or changing state, so moments may be asked for in any
 * order.
 */
#include "pet/path_follower.h"

#include <algorithm>
#include <cmath>

namespace talmo::pet {
namespace {

PathPoint clamped(PathPoint at, const std::optional<PathBounds>& bounds) {
  if (!bounds) return at;
  // std::clamp needs low <= high; raising the upper limit pins a box of 60 to 40 at 60.
  return {std::clamp(at.x, bounds->min_x, std::max(bounds->min_x, bounds->max_x)),
          std::clamp(at.y, bounds->min_y, std::max(bounds->min_y, bounds->max_y))};
}

}  // namespace

void PathFollower::follow(const PetPath& path, double now_ms) {
  path_ = path;
  // Given at 5000 with 450 ms elapsed, the path starts at 4550.
  started_ms_ = now_ms - std::max(0.0, path.elapsed_ms);
  const double distance = std::hypot(path.to.x - path.from.x, path.to.y - path.from.y);
  if (path.speed > 0) {
    length_ms_ = distance / path.speed * 1000;
  } else {
    length_ms_ = std::max(0.0, path.duration_ms);
  }
}

PathPoint PathFollower::position_at(double now_ms) const {
  const double elapsed = std::max(0.0, now_ms - started_ms_);
  // Also catches a length of 0, which the division below could not take.
  if (elapsed >= length_ms_) return clamped(path_.to, path_.bounds);
  double share = elapsed / length_ms_;
  // Half the time covers 1 - 0.5^3 = 0.875 of a slide.
  if (path_.speed <= 0) share = 1 - std::pow(1 - share, 3);
  return clamped({path_.from.x + (path_.to.x - path_.from.x) * share,
                  path_.from.y + (path_.to.y - path_.from.y) * share},
                 path_.bounds);
}

PathPoint PathFollower::pixel_at(double now_ms) const {
  const PathPoint at = position_at(now_ms);
  return {std::round(at.x), std::round(at.y)};
}

}  // namespace talmo::pet
