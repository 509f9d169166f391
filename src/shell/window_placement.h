// WindowPlacement: keeps a top-level window wholly inside a screen's available area, frame
// included: placed and sized there at once (desktop::fit_window, its wanted size at most) with room
// for a frame not yet known, fitted again to the frame the window manager gives it once framed,
// checked after every show, and brought back when the screens change and leave it off them. Each
// check after a show, and each placing after one, logs where the window was last put, for those
// who watch it from outside. A child of the window it places. UI thread only.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace talmo::shell {

class WindowPlacement final : public QObject {
  Q_OBJECT

 public:
  // Places `window` (not yet shown) at `wanted` size at most, centred on the primary screen.
  WindowPlacement(QWidget& window, QSize wanted);

  // Places the window as at start unless its frame lies wholly inside one screen's available area.
  void keep_on_screen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place_on_primary();
  bool lies_on_a_screen() const;
  QMargins frame_margins() const;
  void log_placed() const;

  QWidget& window_;
  const QSize wanted_;
  QRect placed_;                    // where the window was last put, frame excluded
  QMargins fitted_with_;            // the frame the window was last fitted with
  bool framed_ = false;             // the window manager has framed it: its frame is known
  bool awaiting_exposure_ = false;  // shown, and not yet checked once framed
};

}  // namespace talmo::shell
