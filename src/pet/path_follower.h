// PathFollower: where the pet's picture stands at a moment while it follows the last path the
// overlay page gave it. The page's motion machine decides each path (a walk at a steady speed,
// or an eased slide of a set duration, as the rise and the entrance from an edge); between two
// decisions the native pet layer asks this for the place to draw at, so the page does no work per
// step. Times are milliseconds of one steady clock chosen by the caller. Pure; not thread-safe.
#pragma once

#include <optional>

namespace talmo::pet {

struct PathPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PathPoint&) const = default;
};

// The region a walk keeps the pet's top left corner in (the wander box), edges included.
struct PathBounds {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
};

struct PetPath {
  PathPoint from;
  PathPoint to;
  // A walk: pixels a second (above 0), straight from `from` to `to`.
  double speed = 0;
  // A slide (used when speed is 0): milliseconds from `from` to `to`, easing out (1 - (1 - p)^3).
  double duration_ms = 0;
  // Each place is clamped into these; none: the path may leave the screen (a walk out over an
  // edge).
  std::optional<PathBounds> bounds = std::nullopt;
  // How long the path has been followed already: a path given again partway (a slide's easing
  // continues where it was).
  double elapsed_ms = 0;
};

class PathFollower {
 public:
  // Stands still at `at` until the first path.
  explicit PathFollower(PathPoint at = {}) : path_{at, at, 0, 0, std::nullopt, 0} {}

  // Follows `path` from `now_ms`; replaces the path followed so far. A path with neither a speed
  // nor a duration (or a zero one) stands at its target at once: a standstill.
  void follow(const PetPath& path, double now_ms);

  // The place at `now_ms`; the path's start before it began, its target after arrival.
  PathPoint position_at(double now_ms) const;
  // When the pet reaches the target.
  double arrival_ms() const { return started_ms_ + length_ms_; }
  bool arrived_at(double now_ms) const { return now_ms >= arrival_ms(); }
  // The place in whole pixels, as a window is placed.
  PathPoint pixel_at(double now_ms) const;

 private:
  PetPath path_;
  double started_ms_ = 0;
  double length_ms_ = 0;
};

}  // namespace talmo::pet
