#include "desktop/geometry_cache.h"

#include <mutex>

namespace talmo::desktop {
namespace {

GeometryCache& process_cache() {
  static GeometryCache cache;
  return cache;
}

}  // namespace

DesktopGeometry GeometryCache::read() const {
  std::shared_lock lock(mu_);
  return geometry_;
}

void GeometryCache::store(const DesktopGeometry& geometry) {
  std::unique_lock lock(mu_);
  geometry_ = geometry;
}

void init_desktop_geometry() { process_cache(); }

DesktopGeometry read_desktop_geometry() { return process_cache().read(); }

Result<DesktopGeometry> refresh_desktop_geometry(const MonitorReport& report) {
  Result<DesktopGeometry> geometry = compute_desktop_geometry(report);
  if (geometry.ok()) process_cache().store(*geometry);
  return geometry;
}

}  // namespace talmo::desktop
