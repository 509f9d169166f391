// X11MoveEchoFilter: keeps the X server's report of a move the program made from reaching the
// toolkit. The toolkit already holds the place it asked for; hearing of it again, it asked the
// server where the window stands and where its frame lies, two round trips for each step of a pet
// walking 20 steps a second, more than the move itself. A report of any other place (a screen
// change, a move the program did not make) still goes through. UI thread only.
#pragma once

#include <QAbstractNativeEventFilter>

#include <array>
#include <cstdint>

#include "desktop/screen_rect.h"

namespace talmo::shell {

class X11MoveEchoFilter final : public QAbstractNativeEventFilter {
 public:
  // Filters the reports about X window `window` from now until destroyed.
  explicit X11MoveEchoFilter(std::uint32_t window);
  ~X11MoveEchoFilter() override;
  X11MoveEchoFilter(const X11MoveEchoFilter&) = delete;
  X11MoveEchoFilter& operator=(const X11MoveEchoFilter&) = delete;

  // The window was just placed at `native` (X pixels, relative to the root) through the toolkit.
  void expect(const desktop::ScreenRect& native);

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::uint32_t window_;
  // The last few places asked for: the reports come back in order, a little later.
  std::array<desktop::ScreenRect, 4> expected_{};
  std::size_t next_ = 0;
};

}  // namespace talmo::shell
