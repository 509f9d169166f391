// WindowPlacement: keeps a top-level window wholly inside a screen's available area, frame
// included: placed and sized there at once (desktop::fit_window, its wanted size at most), fitted
// again when the window manager frames it (the frame is only known then), checked once framed
// after every show, and brought back when the screens change and leave it off them. A child of the
// window it places. UI thread only.
#pragma once

#include <QMargins>
#include <QObject>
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

  QWidget& window_;
  const QSize wanted_;
  QMargins fitted_with_;            // the frame the window was last fitted with
  bool awaiting_exposure_ = false;  // shown, and not yet checked once framed
};

}  // namespace talmo::shell
