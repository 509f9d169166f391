#include "shell/native_pet_player.h"

#include "logging/logging.h"
#include "shell/compositor.h"

namespace talmo::shell {

NativePetPlayer::NativePetPlayer(const assets::AssetCatalog& catalog, OverlayWindow* overlay)
    : frames_(catalog), overlay_(overlay) {}

namespace {

// Why the pet cannot have a window of its own, or nothing when it can.
const char* unavailable_because(const PetFrames& frames) {
  // Switched off by hand, to compare with or to check the page's own drawing.
  if (qEnvironmentVariable("TALMO_NATIVE_PET") == QStringLiteral("off")) {
    return "native pet layer switched off: the overlay's page draws the pet";
  }
  if (!frames.available()) return "no packed pet frames: the overlay's page draws the pet";
  if (!compositor_running()) return "no compositor: the overlay's page draws the pet";
  return nullptr;
}

}  // namespace

bool NativePetPlayer::available() {
  if (!available_) {
    const char* reason = unavailable_because(frames_);
    available_ = reason == nullptr;
    if (reason != nullptr) logging::logger("talmo_lib::pet_layer")->info(reason);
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
    QObject::connect(layer_, &PetLayer::moved, overlay_, &OverlayWindow::pet_moved);
    overlay_->set_pet_layer(layer_);
  }
  if (!pet.visible) {
    layer_->hide();
    return true;
  }
  layer_->follow(pet.path);
  layer_->limit_rate(static_cast<int>(pet.frame_rate));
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
