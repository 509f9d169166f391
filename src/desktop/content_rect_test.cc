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

TEST(ClipToWindow, CutsToTheWindowAndDropsWhatIsLeftEmpty) {
  struct Row {
    const char* name;
    host::ContentRect asked;
    std::vector<host::ContentRect> kept;
  };
  for (const Row& row : std::initializer_list<Row>{
           {"inside stays", {10, 20, 440, 384}, {{10, 20, 440, 384}}},
           {"across the left and top edges is cut there", {-40, -5, 100, 50}, {{0, 0, 60, 45}}},
           {"across the far corner is cut there", {1900, 1070, 100, 100}, {{1900, 1070, 20, 10}}},
           {"longer than the window from before it", {-50, 0, 5000, 10}, {{0, 0, 1920, 10}}},
           {"wholly outside is dropped", {1920, 0, 10, 10}, {}},
           {"ending at the left edge is dropped", {-10, 0, 10, 10}, {}},
           {"no area is dropped", {5, 5, 0, 10}, {}},
           {"negative sides are dropped", {5, 5, 10, -10}, {}},
           {"extreme origins do not overflow", {kMax, kMin, kMax, kMax}, {}},
           {"extreme sides do not overflow", {kMin, 0, kMax, kMax}, {}},
           {"extreme sides from inside", {1, 1, kMax, kMax}, {{1, 1, 1919, 1079}}},
       }) {
    SCOPED_TRACE(row.name);
    const std::vector<host::ContentRect> got = clip_to_window({row.asked}, 1920, 1080);
    ASSERT_EQ(got.size(), row.kept.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, row.kept[i].x);
      EXPECT_EQ(got[i].y, row.kept[i].y);
      EXPECT_EQ(got[i].width, row.kept[i].width);
      EXPECT_EQ(got[i].height, row.kept[i].height);
    }
  }
  EXPECT_TRUE(clip_to_window({{0, 0, 10, 10}}, 0, 0).empty());
}

}  // namespace
}  // namespace talmo::desktop
