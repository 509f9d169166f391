#include "desktop/content_rect.h"

#include <gtest/gtest.h>

#include <limits>

namespace talmo::desktop {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(FitContentRect, MovesInsideAndCutsOnlyWhatIsTooLong) {
  struct Row {
    const char* name;
    host::ContentRect asked;
    host::ContentRect fitted;
  };
  for (const Row& row : std::initializer_list<Row>{
           {"inside stays", {10, 20, 440, 384}, {10, 20, 440, 384}},
           {"left of and above the window moves in", {-300, -5, 440, 384}, {0, 0, 440, 384}},
           {"past the far corner moves back", {1800, 1000, 440, 384}, {1480, 696, 440, 384}},
           {"the whole window", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
           {"longer than the window is cut", {-10, 50, 5000, 2000}, {0, 0, 1920, 1080}},
           {"empty or negative sides grow to one", {5, 5, 0, -40}, {5, 5, 1, 1}},
           {"extreme origins do not overflow", {kMax, kMin, 10, 10}, {1910, 0, 10, 10}},
           {"extreme sides do not overflow", {kMin, 0, kMax, kMax}, {0, 0, 1920, 1080}},
           {"extreme negative sides", {kMin, kMax, kMin, kMin}, {0, 1079, 1, 1}},
       }) {
    SCOPED_TRACE(row.name);
    const host::ContentRect got = fit_content_rect(row.asked, 1920, 1080);
    EXPECT_EQ(got.x, row.fitted.x);
    EXPECT_EQ(got.y, row.fitted.y);
    EXPECT_EQ(got.width, row.fitted.width);
    EXPECT_EQ(got.height, row.fitted.height);
  }
}

TEST(FitContentRect, AnEmptyWindowGetsOnePixel) {
  const host::ContentRect got = fit_content_rect({40, 40, 100, 100}, 0, 0);
  EXPECT_EQ(got.x, 0);
  EXPECT_EQ(got.y, 0);
  EXPECT_EQ(got.width, 1);
  EXPECT_EQ(got.height, 1);
}

}  // namespace
}  // namespace talmo::desktop
