// A rectangle of whole pixels, in whichever units its user names. Pure.
#pragma once

#include <cstdint>

namespace talmo::desktop {

struct ScreenRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool operator==(const ScreenRect&) const = default;
};

}  // namespace talmo::desktop
