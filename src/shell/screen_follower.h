// ScreenFollower: hears the toolkit's screens come, go, change size, scale or primacy, and X's own
// news of monitors (the toolkit stays silent when a monitor without a single connected output is
// resized), and once a burst of such news has settled reads X's monitors again and calls `changed`
// (the desktop is then placed again, as at start). A monitor unplugged or a resolution switched
// reaches the program as several signals in a row. UI thread only.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <functional>

class QScreen;

namespace talmo::shell {

class ScreenFollower final : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // A child of `parent`.
  ScreenFollower(QObject* parent, std::function<void()> changed);

  bool nativeEventFilter(const QByteArray& type, void* event, qintptr* result) override;

 private:
  void watch(QScreen* screen);
  void heard();

  std::function<void()> changed_;
  QTimer settle_;
};

}  // namespace talmo::shell
