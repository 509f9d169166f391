/*
 * Compares `to_nfc` with expected bytes for composing, unchanged and empty text, and checks that
 * `count_code_points` counts multi-byte characters once.
 */
#include "text/nfc.h"

#include <gtest/gtest.h>

#include <string>

namespace talmo::text {
namespace {

TEST(NfcTest, ComposesCanonicallyAndKeepsCompatibilityForms) {
  struct Case {
    const char* name;
    std::string text;
    std::string nfc;
  };
  // The accent folds into the last letter: 43 bytes go in and 42 come out.
  const std::string long_decomposed = std::string(40, 'e') + "e\u0301";
  // The ligature and the full-width letter have compatibility mappings only, so they would change
  // under NFKC but must stay here.
  const Case cases[] = {
      {"ASCII", "cafe au lait", "cafe au lait"},
      {"decomposed acute", "cafe\u0301", "caf\u00e9"},
      {"already composed", "caf\u00e9", "caf\u00e9"},
      {"Vietnamese with two marks", "Tie\u0302\u0301ng Vie\u0323\u0302t", "Ti\u1ebfng Vi\u1ec7t"},
      {"Hangul jamo", "\u1112\u1161\u11ab", "\ud55c"},
      {"ligature stays", "\ufb01le", "\ufb01le"},
      {"full-width stays", "\uff21", "\uff21"},
      {"long text outside any inline buffer", long_decomposed, std::string(40, 'e') + "\u00e9"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(to_nfc(c.text), c.nfc);
  }
}

TEST(NfcTest, CountsCodePointsNotBytes) {
  EXPECT_EQ(count_code_points(""), 0u);
  EXPECT_EQ(count_code_points("abc"), 3u);
  EXPECT_EQ(count_code_points("caf\u00e9"), 4u);
  // Ten bytes, 3 + 3 + 4, make three code points.
  EXPECT_EQ(count_code_points("\u4f60\u597d\U0001F600"), 3u);
}

}  // namespace
}  // namespace talmo::text
