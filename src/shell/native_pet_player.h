// NativePetPlayer: the overlay's native pet layer as the core's commands reach it (a managed
// state). The first call decides whether the pet can have a window of its own (a compositor runs
// and the build packed frames) and, when not, logs once that the page keeps drawing it. Then each
// call picks the clip's frames (cut again only when the clip, size or pixel ratio changes), the
// facing and the path. The layer's window goes with the overlay. UI thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "host/native_pet.h"
#include "shell/pet_frames.h"
#include "shell/pet_layer.h"
#include "shell/windows.h"

namespace talmo::shell {

class NativePetPlayer final : public host::NativePetLayer {
 public:
  // The layer's window stays under `overlay` and is deleted with it. `catalog` must outlive this.
  NativePetPlayer(const assets::AssetCatalog& catalog, OverlayWindow* overlay);

  Result<bool> show_native_pet(const host::NativePet& pet) override;

 private:
  bool available();

  PetFrames frames_;
  QPointer<OverlayWindow> overlay_;
  QPointer<PetLayer> layer_;
  std::optional<bool> available_;  // decided on the first call
  std::string clip_;
  std::int64_t size_ = 0;
  double ratio_ = 0;
};

}  // namespace talmo::shell
