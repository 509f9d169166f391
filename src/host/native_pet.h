// NativePetLayer: the overlay's native pet layer as the core sees it: a window of its own that
// draws the pet's clip and walks it along a path, so the overlay's page draws nothing per step.
// The shell registers one as a managed state; without it the page draws the pet. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "error/result.h"
#include "pet/path_follower.h"

namespace talmo::host {

// The pet as the layer draws it, in the overlay's logical coordinates.
struct NativePet {
  std::string clip;  // the clip's web path, "/image/default/carry.json"
  std::int64_t size = 120;
  bool facing_left = false;
  bool visible = true;
  pet::PetPath path;  // where the pet's top left corner walks from now
  // At most this many frames a second (a resting pet breathes slowly); 0: the clip's own rate.
  std::int64_t frame_rate = 0;
};

class NativePetLayer {
 public:
  virtual ~NativePetLayer() = default;
  // Draws `pet`: true; false when the desktop cannot show the layer (no compositor to show a
  // translucent window), so the page draws the pet itself. Window when the overlay is gone.
  virtual Result<bool> show_native_pet(const NativePet& pet) = 0;
};

}  // namespace talmo::host
