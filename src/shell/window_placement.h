// WindowPlacement: keeps a top-level window wholly inside a screen's available area, frame
// included: placed and sized there at once (desktop::fit_window, its wanted size at most), fitted
// again whenever the window manager's frame is learnt or changes (it comes some time after the
// window shows, sometimes with no event to tell of it), and brought back when the screens change
// and leave it off them. A child of the window it places. UI thread only.
#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QTimer>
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
  // While the first show settles: fitted again to a frame that changed, or brought back on screen.
  void settle();
  QMargins frame_margins() const;

  QWidget& window_;
  const QSize wanted_;
  QMargins fitted_with_;  // the frame the window was last fitted with
  QTimer settle_;
  QElapsedTimer shown_;  // since the first show
};

}  // namespace talmo::shell
