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
    : frames_(catalog),
      overlay_(overlay),
      compositor_(compositor),
      cutter_(
          [this](const ClipKey& key) {
            return frames_.clip(key.clip, static_cast<int>(key.size), key.ratio);
          },
          [this](const ClipKey& key, PetClipFrames clip) { play(key, std::move(clip)); }) {}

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
  playing_.reset();
  cutter_.forget();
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
    QObject::connect(layer_, &PetLayer::mapped_again, layer_, [this] { stack_under_overlay(); });
    overlay_->set_pet_layer(layer_);
  }
  visible_ = pet.visible;
  if (!pet.visible) {
    layer_->hide();
    return true;
  }
  facing_left_ = pet.facing_left;
  layer_->follow(pet.path);
  layer_->limit_rate(static_cast<int>(pet.frame_rate));
  // The page's pixel ratio, whatever the pet's own screen: the pet stands where the page draws it.
  const double ratio = desktop::usable_scale_factor(desktop::read_desktop_geometry().scale_factor);
  const ClipKey key{pet.clip, pet.size, ratio};
  layer_->face(pet.facing_left);
  if (playing_ == key) {
    cutter_.forget();  // a clip asked for since and not ready is no longer wanted
    if (!layer_->isVisible()) layer_->show();
    stack_under_overlay();
  } else {
    cutter_.ask(key);
  }
  return true;
}

void NativePetPlayer::play(const ClipKey& key, PetClipFrames clip) {
  // The clip's name is the page's: told once per name, through the gate of page lines.
  if (clip.frames.empty() && unknown_clips_.first_time(key.clip)) {
    frontend_log::page_line_gate().write(
        "talmo_lib::pet_layer", spdlog::level::warn,
        fmt::format("no frames for {} at {} px", frontend_log::safe_page_text(key.clip), key.size));
  }
  if (!layer_ || !visible_) return;  // cut again when the pet shows
  layer_->play(std::move(clip), facing_left_);
  playing_ = key;
  stack_under_overlay();
}

void NativePetPlayer::stack_under_overlay() {
  // Each map (after a hide: an edge entrance, a peek, a wake) puts the window on top of every
  // other, over the overlay; and a window the window manager raised since (the settings window)
  // stands between them.
  if (overlay_ && layer_->isVisible()) stack_x11_window_under(*layer_, *overlay_);
}

}  // namespace talmo::shell
