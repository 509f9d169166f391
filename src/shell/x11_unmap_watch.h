// X11UnmapWatch: tells when another client unmaps an X window that the program keeps mapped. A
// window out of window management has no one else to map it again: it would stay gone, with the
// toolkit still taking it for shown. UI thread only.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

namespace talmo::shell {

class X11UnmapWatch final : public QAbstractNativeEventFilter {
 public:
  // Calls `unmapped` on each report that X window `window` was unmapped, from now until destroyed.
  X11UnmapWatch(std::uint32_t window, std::function<void()> unmapped);
  ~X11UnmapWatch() override;
  X11UnmapWatch(const X11UnmapWatch&) = delete;
  X11UnmapWatch& operator=(const X11UnmapWatch&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::uint32_t window_;
  std::function<void()> unmapped_;
};

}  // namespace talmo::shell
