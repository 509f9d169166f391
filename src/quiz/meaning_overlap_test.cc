#include "quiz/meaning_overlap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmo::quiz {
namespace {

TEST(MeaningOverlapTest, AGlossStandingWholeInsideAnotherOverlaps) {
  struct Row {
    std::string a;
    std::string b;
    bool overlap;
  };
  const std::vector<Row> cases = {
      {"bộ quần áo, trang phục", "quần áo, y phục", true},
      {"quần áo, y phục", "bộ quần áo, trang phục", true},
      {"sự thử, lần thử", "thử", true},
      {"Quần Áo", "quần áo", true},
      // Decomposed "á" (a + U+0301) is the same letter as the precomposed one.
      {"quần a\xCC\x81o", "quần áo", true},
      {"đóng; khép", "gần (adj)/khép", true},
      // A shared syllable alone is not a shared word.
      {"quần áo", "quần đảo", false},
      {"sự thử, lần thử", "thử nghiệm", false},
      {"áo", "áo khoác", true},
      {"ao", "áo khoác", false},
      {"con chó (vật nuôi)", "vật nuôi", false},
      {"meaning of sibling", "meaning of other", false},
      {"", "quần áo", false},
      {" , ", "quần áo", false},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.a + " | " + row.b);
    EXPECT_EQ(meanings_overlap(row.a, row.b), row.overlap);
  }
}

}  // namespace
}  // namespace talmo::quiz
