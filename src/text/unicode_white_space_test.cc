/*
 * Trims each row and compares the exact bytes left, covering wide spaces, inner spaces and
 * malformed input.
 */
#include "text/unicode_white_space.h"

#include <gtest/gtest.h>

namespace talmo::text {
namespace {

TEST(TrimUnicodeWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  struct Row {
    const char* name;
    std::string_view input;
    std::string_view trimmed;
  };
  // U+200B lacks the White_Space property despite its name. The trailing \xC2 is also the first
  // byte of U+0085 and U+00A0, so it must not count as white space by itself.
  const Row rows[] = {
      {"empty", "", ""},
      {"only blanks", " \t\r\n ", ""},
      {"ascii around", "  tree\t", "tree"},
      {"inner kept", " ice cream ", "ice cream"},
      {"no-break and ideographic spaces", "\u00A0c\u00E2y\u3000", "c\u00E2y"},
      {"line separator and narrow space", "\u2028word\u202F", "word"},
      {"zero-width space is not white space", "\u200Bword", "\u200Bword"},
      {"invalid utf-8 kept", "\xFFword\xC2", "\xFFword\xC2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(trim_unicode_white_space(row.input), row.trimmed);
  }
}

}  // namespace
}  // namespace talmo::text
