// ScreenFollower: hears the toolkit's screens come, go, change size, scale or primacy, and once a
// burst of such news has settled calls `changed` (the desktop is then placed again, as at start). A
// monitor unplugged or a resolution switched reaches the program as several signals in a row.
// UI thread only.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QScreen;

namespace talmo::shell {

class ScreenFollower final : public QObject {
  Q_OBJECT

 public:
  // A child of `parent`.
  ScreenFollower(QObject* parent, std::function<void()> changed);

 private:
  void watch(QScreen* screen);
  void heard();

  std::function<void()> changed_;
  QTimer settle_;
};

}  // namespace talmo::shell
