#include "share/share_response.h"

#include <gtest/gtest.h>

namespace talmo::share {
namespace {

TEST(ShareResponseTest, ReadsOnlyWellFormedLinkIds) {
  const struct {
    const char* body;
    const char* id;  // null: refused
  } cases[] = {
      {R"({"id":"abc"})", "abc"},
      {R"({"url":"ignored","id":"Ab-9_"})", "Ab-9_"},
      {R"(["xyz"])", "xyz"},
      {R"({"id":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
      {R"({"id":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})", nullptr},
      {R"({"id":""})", nullptr},
      {R"({"id":"../../evil"})", nullptr},
      {R"({"id":"a?b=1"})", nullptr},
      {R"({"id":"ab#x"})", nullptr},
      {R"({"id":"ab%2F"})", nullptr},
      {R"({"id":"\u00e9t\u00e9"})", nullptr},
      {R"({"id":42})", nullptr},
      {R"({"link":"abc"})", nullptr},
      {R"(["a","b"])", nullptr},
      {"not json", nullptr},
      {"", nullptr},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.body);
    const Result<std::string> id = parse_share_id(row.body);
    if (row.id) {
      ASSERT_TRUE(id) << id.error().message();
      EXPECT_EQ(*id, row.id);
    } else {
      ASSERT_FALSE(id);
      EXPECT_EQ(id.error().code(), "ShareLink");
      EXPECT_TRUE(
          id.error().message().starts_with("Share link error: bad response from share server: "))
          << id.error().message();
    }
  }
}

TEST(ShareResponseTest, ShownBodyIsShortOneLineUtf8) {
  EXPECT_EQ(shown_body("oops"), "oops");
  EXPECT_EQ(shown_body("line\r\nnext\tend"), "line  next end");
  EXPECT_EQ(shown_body("bad \xff\xfe byte"), "bad \uFFFD\uFFFD byte");
  EXPECT_EQ(shown_body("c1\u0085\u009B31m sep\u2028par\u2029 del\x7F"), "c1  31m sep par  del ");
  const std::string vietnamese = "Lỗi máy chủ ";  // multi-byte letters are kept whole
  std::string long_body;
  for (int i = 0; i < 100; ++i) long_body += vietnamese;
  std::string first_200;  // 16 repetitions of 12 code points, then 8 more
  for (int i = 0; i < 16; ++i) first_200 += vietnamese;
  first_200 += "Lỗi máy ";
  EXPECT_EQ(shown_body(long_body), first_200 + "\u2026");
  EXPECT_EQ(shown_body(std::string(kShownBodyLength, 'x')), std::string(kShownBodyLength, 'x'));
}

}  // namespace
}  // namespace talmo::share
