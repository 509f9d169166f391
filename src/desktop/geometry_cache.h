// The process-wide desktop-geometry cache: one record behind a reader-writer lock, holding the
// built-in defaults until a refresh succeeds. Written once at start-up by the overlay's
// configuration; read by the mouse tracker, the pet-position restore and "get_screen_size".
// Every function here is thread-safe; readers hold the shared lock only to copy the record.
#pragma once

#include <shared_mutex>

#include "desktop/geometry.h"

namespace talmo::desktop {

// One cached record. The process uses the single instance behind the functions below; tests make
// their own.
class GeometryCache {
 public:
  // A copy of the record: the defaults until the first store.
  DesktopGeometry read() const;
  // Replaces the record.
  void store(const DesktopGeometry& geometry);

 private:
  mutable std::shared_mutex mu_;
  DesktopGeometry geometry_;  // guarded by mu_
};

// Creates the process-wide cache with the default record if it does not exist yet. Readers and
// the refresh call it themselves; calling it early only fixes when the cache comes to be.
void init_desktop_geometry();

// A copy of the process-wide record; never fails.
DesktopGeometry read_desktop_geometry();

// Computes the geometry from the report (see compute_desktop_geometry) and, on success, stores it
// in the process-wide cache and returns it. On failure the cache keeps its record.
// Errors: those of compute_desktop_geometry.
Result<DesktopGeometry> refresh_desktop_geometry(const MonitorReport& report);

}  // namespace talmo::desktop
