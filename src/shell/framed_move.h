// FramedMove: moves a web view's widget together with the first frame the page drew for its new
// place. The page draws for the moved view at once; moving the widget before that frame arrives
// would show the old picture at the new place for a frame, the pet a whole move ahead of where it
// stands. A move is held until the view reports a drawn frame, or at most `wait`; meanwhile the
// mouse is routed as if the move had happened, since the page already lays out for the new place
// and a press where it shows the pet must reach the pet. UI thread only.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <optional>

namespace talmo::shell {

class FramedMove final : public QObject {
  Q_OBJECT

 public:
  // How long a move waits for a frame: longer than a frame of the pet's 12 Hz clock.
  static constexpr std::chrono::milliseconds kFrameWait{150};

  explicit FramedMove(QWidget& widget, std::chrono::milliseconds wait = kFrameWait);

  // Moves the widget's top left corner to `to` with the next drawn frame; replaces a held move.
  void request(QPoint to);
  // Drops a held move: the caller places the widget itself.
  void cancel();
  // The view has drawn a frame: a held move happens now.
  void frame_drawn();
  // Where a held move goes; none when no move is held.
  std::optional<QPoint> held() const { return held_; }
  // Routes the mouse events of `window`, the native window holding the widget, as if a held move
  // had happened.
  void route_input_of(QWindow* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();

  QPointer<QWidget> widget_;
  std::optional<QPoint> held_;
  QTimer deadline_;
  QPointer<QWindow> routed_;
  bool rerouting_ = false;  // a shifted mouse event is on its way
};

}  // namespace talmo::shell
