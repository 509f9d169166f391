// X11MotionSource: tells the UI thread that the pointer moved anywhere on the X11 desktop, from
// XInput 2 raw motion selected on the root window over a connection of its own. Nothing is read
// or woken while the pointer stands still. One-shot: after `moved` it stays quiet until armed
// again, so a fast mouse wakes the UI thread once per re-arm instead of once per motion event.
// UI thread only.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace talmo::shell {

class X11MotionSource final : public QObject {
  Q_OBJECT

 public:
  // Returns nothing when the platform is not X11, the display cannot be opened or the server
  // lacks XInput 2; the caller then polls instead.
  static std::unique_ptr<X11MotionSource> open();
  ~X11MotionSource() override;

  // Listens for the next motion; `moved` follows it once.
  void arm();

 signals:
  void moved();

 private:
  struct Connection;
  explicit X11MotionSource(std::unique_ptr<Connection> connection);
  void select_raw_motion(bool on);
  void drain();

  std::unique_ptr<Connection> connection_;
  QSocketNotifier notifier_;
  bool armed_ = false;
};

}  // namespace talmo::shell
