// NativePetPlayer: the overlay's native pet layer as the core's commands reach it (a managed
// state). The pet can have a window of its own while a compositor runs, if the build packed frames
// and the X server is not Xwayland (decided on the first call, which logs once when not). Then each
// call picks the clip's frames (cut again only when the clip, size or pixel ratio changes), the
// facing and the path. The layer's window goes with the overlay, or when the compositor stops. UI
// thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "frontend_log/once_per_name.h"
#include "host/native_pet.h"
#include "shell/pet_frames.h"
#include "shell/pet_layer.h"
#include "shell/windows.h"

namespace talmo::shell {

class NativePetPlayer final : public host::NativePetLayer {
 public:
  // The layer's window stays under `overlay` and is deleted with it. `catalog` must outlive this.
  NativePetPlayer(const assets::AssetCatalog& catalog, OverlayWindow* overlay, bool compositor);

  Result<bool> show_native_pet(const host::NativePet& pet) override;
  // The compositor started or stopped; without one the layer's window goes at once.
  void follow_compositor(bool running);

 private:
  bool available();

  PetFrames frames_;
  QPointer<OverlayWindow> overlay_;
  QPointer<PetLayer> layer_;
  std::optional<bool> framed_;  // the frames and the switch allow it: decided on the first call
  bool compositor_;
  std::string clip_;
  std::int64_t size_ = 0;
  double ratio_ = 0;
  frontend_log::OncePerName unknown_clips_;  // clips without frames, logged already
};

}  // namespace talmo::shell
