// NativePetPlayer: the overlay's native pet layer as the core's commands reach it (a managed
// state). The pet can have a window of its own while a compositor runs, if the build packed frames
// and the X server is not Xwayland (decided on the first call, which logs once when not). Then each
// call gives the facing and the path, and the clip: cut again off the UI thread only when the clip,
// size or pixel ratio changes, the clip shown before playing on (a hidden pet staying hidden) until
// its frames are ready. The layer's window goes with the overlay, or when the compositor stops. UI
// thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "frontend_log/once_per_name.h"
#include "host/native_pet.h"
#include "shell/clip_cutter.h"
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
  // The frames of the clip asked for last are ready.
  void play(const ClipKey& key, PetClipFrames clip);
  // Keeps the layer's window under the overlay's, whose bubbles and dialogs must stay above it.
  void stack_under_overlay();

  const PetFrames frames_;
  QPointer<OverlayWindow> overlay_;
  QPointer<PetLayer> layer_;
  std::optional<bool> framed_;  // the frames and the switch allow it: decided on the first call
  bool compositor_;
  std::optional<ClipKey> playing_;  // the clip the layer plays
  bool visible_ = false;            // as the page asked last
  bool facing_left_ = false;
  frontend_log::OncePerName unknown_clips_;  // clips without frames, logged already
  ClipCutter cutter_;                        // goes first: its cuts read frames_
};

}  // namespace talmo::shell
