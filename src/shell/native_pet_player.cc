#include "shell/native_pet_player.h"

#include "desktop/geometry_cache.h"
#include "logging/logging.h"
#include "shell/xwayland.h"

namespace talmo::shell {

NativePetPlayer::NativePetPlayer(const assets::AssetCatalog& catalog, OverlayWindow* overlay,
                                 bool compositor)
    : frames_(catalog), overlay_(overlay), compositor_(compositor) {}

namespace {

// Why the pet can never have a window of its own, or nothing when it can while a compositor runs.
const char* unavailable_because(const PetFrames& frames) {
  // Switched off by hand, to compare with or to check the page's own drawing.
  if (qEnvironmentVariable("TALMO_NATIVE_PET") == QStringLiteral("off")) {
    return "native pet layer switched off: the overlay's page draws the pet";
  }
  if (!frames.available()) return "no packed pet frames: the overlay's page draws the pet";
  // A window of its own would stand where it is put only outside window management, and there
  // the compositor stacks it above the overlay mapped before it: the bubbles would fall behind.
  if (on_xwayland()) return "Xwayland: the overlay's page draws the pet, under its bubbles";
  return nullptr;
}

}  // namespace

bool NativePetPlayer::available() {
  if (!framed_) {
    const char* reason = unavailable_because(frames_);
    framed_ = reason == nullptr;
    if (reason != nullptr) logging::logger("talmo_lib::pet_layer")->info(reason);
  }
  return *framed_ && compositor_;
}

void NativePetPlayer::follow_compositor(bool running) {
  compositor_ = running;
  if (running) return;
  // A window that comes back is made anew, with its first clip and above-the-overlay order.
  delete layer_.data();
  clip_.clear();
  raised_ = false;
}

Result<bool> NativePetPlayer::show_native_pet(const host::NativePet& pet) {
  if (!overlay_) return AppError::window("the overlay no longer exists");
  if (!available()) return false;
  if (!layer_) {
    // Not a child of the overlay: a window manager keeps a tool window's transient above its owner.
    layer_ = new PetLayer();
    QObject::connect(overlay_, &QObject::destroyed, layer_,
                     [layer = layer_.data()] { delete layer; });
    QObject::connect(layer_, &PetLayer::moved, overlay_, &OverlayWindow::pet_moved);
    overlay_->set_pet_layer(layer_);
  }
  if (!pet.visible) {
    layer_->hide();
    return true;
  }
  layer_->follow(pet.path);
  layer_->limit_rate(static_cast<int>(pet.frame_rate));
  // The page's pixel ratio, whatever the pet's own screen: the pet stands where the page draws it.
  const double ratio = desktop::usable_scale_factor(desktop::read_desktop_geometry().scale_factor);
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
  // Mapped, a window goes on top of its stacking layer, over the overlay, whose bubbles and dialogs
  // must stay above the pet. The first show, not the window's making: a pet hidden at first is
  // mapped later.
  if (!raised_) overlay_->raise();
  raised_ = true;
  return true;
}

}  // namespace talmo::shell
