// FramedShape: keeps a window's X shape in step with what its web view draws. Without a
// compositor a shown transparent pixel is black, and a drawn pixel outside the shape is cut. The
// page reports the shape of the picture it is about to draw, before that picture reaches the
// screen: until it does, the window shows only where both the old and the new picture draw (a
// pixel or two of the moving edge cut, never a black one); once the window has flushed a frame
// the view drew after the report, the new shape follows, or at most `wait` later. UI thread only.
#pragma once

#include <QObject>
#include <QRegion>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace talmo::shell {

class FramedShape final : public QObject {
  Q_OBJECT

 public:
  // Longer than a frame of the page's 12 Hz clock.
  static constexpr std::chrono::milliseconds kFrameWait{150};
  using Apply = std::function<void(const QRegion&)>;

  explicit FramedShape(Apply apply, std::chrono::milliseconds wait = kFrameWait);

  // The picture the page is about to draw covers `next`.
  void request(const QRegion& next);
  // The view has drawn a frame, not yet flushed to the screen.
  void frame_drawn();
  // The window has flushed its drawn frames to the screen.
  void frame_shown();
  bool holding() const { return held_.has_value(); }
  // Forgets every shape, as for a window whose mask was taken away.
  void reset();

 private:
  void show_held();

  Apply apply_;
  // What every picture that may be on the screen now covers; none before the first shape.
  std::optional<QRegion> shown_;
  std::optional<QRegion> held_;
  bool drawn_ = false;
  QTimer deadline_;
};

}  // namespace talmo::shell
