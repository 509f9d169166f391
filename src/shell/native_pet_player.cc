#include "shell/native_pet_player.h"

#include "logging/logging.h"
#include "shell/compositor.h"

namespace talmo::shell {

NativePetPlayer::NativePetPlayer(const assets::AssetCatalog& catalog, QWidget* overlay)
    : frames_(catalog), overlay_(overlay) {}

bool NativePetPlayer::available() {
  if (!available_) {
    available_ = frames_.available() && compositor_running();
    if (!*available_) {
      logging::logger("talmo_lib::pet_layer")
          ->info(frames_.available() ? "no compositor: the overlay's page draws the pet"
                                     : "no packed pet frames: the overlay's page draws the pet");
    }
  }
  return *available_;
}

Result<bool> NativePetPlayer::show_native_pet(const host::NativePet& pet) {
  if (!overlay_) return AppError::window("the overlay no longer exists");
  if (!available()) return false;
  const bool first = !layer_;
  if (first) {
    // Not a child of the overlay: a window manager keeps a tool window's transient above its owner.
    layer_ = new PetLayer();
    QObject::connect(overlay_, &QObject::destroyed, [layer = layer_.data()] { delete layer; });
  }
  if (!pet.visible) {
    layer_->hide();
    return true;
  }
  layer_->follow(pet.path);
  const double ratio = layer_->devicePixelRatioF();
  if (pet.clip != clip_ || pet.size != size_ || ratio != ratio_) {
    PetClipFrames clip = frames_.clip(pet.clip, static_cast<int>(pet.size), ratio);
    if (clip.frames.empty()) {
      logging::logger("talmo_lib::pet_layer")
          ->warn("no frames for {} at {} px", pet.clip, pet.size);
    }
    layer_->play(std::move(clip), pet.facing_left);
    clip_ = pet.clip;
    size_ = pet.size;
    ratio_ = ratio;
  } else {
    layer_->face(pet.facing_left);
    if (!layer_->isVisible()) layer_->show();
  }
  // The overlay's bubbles and dialogs stay above the pet.
  if (first) overlay_->raise();
  return true;
}

}  // namespace talmo::shell
