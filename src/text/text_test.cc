/*
 * Covers the UTF-8 decoder and the ASCII trim. The decoder rows check both the result and how much
 * input is consumed, since callers loop on the shortened view.
 */
#include "text/trim.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace talmo::text {
namespace {

TEST(Utf8, TakesCodePointsAndRejectsMalformedSequences) {
  struct Row {
    const char* name;
    std::string_view text;
    std::optional<char32_t> first;
    std::size_t left;  // bytes left after the take
  };
  // A failed take consumes one byte, whatever the length the lead byte announces: the four bytes
  // above U+10FFFF leave 3. The next take then starts on the following byte, so a loop over bad
  // text still moves forward and ends.
  const Row rows[] = {
      {"ascii", "ab", U'a', 1},
      {"two bytes", "\xC3\xA9!", U'\u00E9', 1},
      {"three bytes", "\xE2\x80\xA8", U'\u2028', 0},
      {"four bytes", "\xF0\x9F\x90\xB1", U'\U0001F431', 0},
      {"lone continuation byte",
       "\x80"
       "a",
       std::nullopt, 1},
      {"truncated sequence", "\xE2\x80", std::nullopt, 1},
      {"overlong slash", "\xC0\xAF", std::nullopt, 1},
      {"surrogate", "\xED\xA0\x80", std::nullopt, 2},
      {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 3},
      {"invalid lead byte", "\xFF", std::nullopt, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string_view text = row.text;
    // This call shortens `text`, so it must come before the size check.
    EXPECT_EQ(take_code_point(text), row.first);
    EXPECT_EQ(text.size(), row.left);
  }
  EXPECT_TRUE(is_valid_utf8("Tạm dừng pet"));
  EXPECT_TRUE(is_valid_utf8(""));
  // The text ends in a two-byte lead with no continuation byte.
  EXPECT_FALSE(is_valid_utf8("ok\xC3"));
}

TEST(TrimWhiteSpace, RemovesAsciiWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(trim_white_space(" \t6a1b 2c3d\r\n"), "6a1b 2c3d");
  EXPECT_EQ(trim_white_space("\n\v\f "), "");
  EXPECT_EQ(trim_white_space(""), "");
}

}  // namespace
}  // namespace talmo::text
