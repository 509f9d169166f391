// PetLayer: the native pet: a small frameless window of its own outside window management (its
// owner stacks it under the overlay, whose bubbles and dialogs stay above it), transparent around
// the pet and ignoring the mouse (the overlay's page takes the clicks at the pet's place). It
// plays the clip it was given at the clip's own rate, looping, mirrored when the pet faces left,
// and walks along the last path the page gave it on one clock: each tick shows the frame the
// clip's pace has reached and moves the window when its whole-pixel place changed, so a walk
// costs no page work and one timer. While it walks the clock ticks kWalkMovesPerSecond times a
// second, so the steps are small; standing, at the clip's rate. UI thread only.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

#include "pet/path_follower.h"
#include "shell/pet_frames.h"
#include "shell/x11_frame_blitter.h"
#include "shell/x11_move_echo_filter.h"
#include "shell/x11_unmap_watch.h"

namespace talmo::shell {

// Moves a second while the pet walks: at the clip's 12 a second a walk at 80 px/s jumps 7 px, at
// 20 it steps 4 px. Each move costs a little CPU (bench/pet-idle.mjs, walking: 12 a second 1.2 %
// of a core, 20 a second 1.8 %, 24 a second 2.2 %): 20 keeps a walk under 2 %.
inline constexpr int kWalkMovesPerSecond = 20;

class PetLayer final : public QWidget {
  Q_OBJECT

 public:
  PetLayer();

  // Plays `clip` (replacing the one shown) facing left or right; no frames hides the pet.
  void play(PetClipFrames clip, bool facing_left);
  // Shows at most `frames_per_second` frames a second, the clip keeping its own pace (frames
  // between are skipped); 0 shows every frame.
  void limit_rate(int frames_per_second);
  // Faces left or right without changing the clip.
  void face(bool facing_left);
  // Walks along `path` (overlay coordinates of the pet's top left corner) from now.
  void follow(const pet::PetPath& path);
  // Where the pet stands now, in overlay coordinates.
  pet::PathPoint position() const;
  // Where the window was last placed, in the overlay's whole pixels.
  QPoint placed() const { return placed_.value_or(QPoint()); }
  // The frame shown now, 0-based.
  std::size_t frame_index() const { return shown_; }
  // Milliseconds between two ticks of the layer's clock; 0 while it does not tick.
  int tick_interval_ms() const { return ticker_.isActive() ? ticker_.interval() : 0; }

  // Milliseconds on the layer's clock (the path follower's time).
  double now_ms() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

 signals:
  // The window moved to a new whole-pixel place of the overlay.
  void moved();
  // Another client unmapped the shown window, and it was mapped again: on top of every other.
  void mapped_again();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // None while the frames are copied in the X server: Qt then paints nothing of its own.
  QPaintEngine* paintEngine() const override;
  // A hidden pet plays nothing.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void tick();
  void place();
  // Maps the window again after another client unmapped it while it was to be shown.
  void map_again();
  void draw();
  void start_ticking();
  // Ticks at the walking pace exactly while the path is still being walked.
  void pace_for_walk();

  std::unique_ptr<X11FrameBlitter> blitter_;
  std::unique_ptr<X11MoveEchoFilter> move_echoes_;
  std::unique_ptr<X11UnmapWatch> unmaps_;
  QElapsedTimer clock_;
  QTimer ticker_;
  pet::PathFollower follower_;
  PetClipFrames clip_;
  std::size_t shown_ = 0;
  double clip_started_ms_ = 0;
  int rate_limit_ = 0;
  bool facing_left_ = false;
  bool walking_ = false;
  std::optional<QPoint> placed_;
};

}  // namespace talmo::shell
