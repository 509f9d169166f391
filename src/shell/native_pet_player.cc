#include "shell/native_pet_player.h"

#include "desktop/geometry_cache.h"
#include "frontend_log/frontend_log.h"
#include "frontend_log/page_line_gate.h"
#include "logging/logging.h"
#include "shell/x11_stacking.h"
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
  // A window that comes back is made anew, with its first clip.
  delete layer_.data();
  clip_.clear();
}

Result<bool> NativePetPlayer::show_native_pet(const host::NativePet& pet) {
  if (!overlay_) return AppError::window("the overlay no longer exists");
  if (!available()) return false;
  if (!layer_) {
    // Not a child of the overlay, whose pixels it would cover: bubbles and dialogs go above it.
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
    // The clip's name is the page's: told once per name, through the gate of page lines.
    if (clip.frames.empty() && unknown_clips_.first_time(pet.clip)) {
      frontend_log::page_line_gate().write(
          "talmo_lib::pet_layer", spdlog::level::warn,
          fmt::format("no frames for {} at {} px", frontend_log::safe_page_text(pet.clip),
                      pet.size));
    }
    layer_->play(std::move(clip), pet.facing_left);
    clip_ = pet.clip;
    size_ = pet.size;
    ratio_ = ratio;
  } else {
    layer_->face(pet.facing_left);
    if (!layer_->isVisible()) layer_->show();
  }
  // Each map (after a hide: an edge entrance, a peek, a wake) puts the window on top of every
  // other, over the overlay, whose bubbles and dialogs must stay above the pet; and a window the
  // window manager raised since (the settings window) stands between them.
  if (layer_->isVisible()) stack_x11_window_under(*layer_, *overlay_);
  return true;
}

}  // namespace talmo::shell
