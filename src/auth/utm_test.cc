/*
 * Runs read_utm over a table of JSON texts and compares the dumped result as text, so that the
 * order of members counts as well as their values.
 */
#include "auth/utm.h"

#include <gtest/gtest.h>

namespace talmo::auth {
namespace {

TEST(ReadUtmTest, KeepsPresentMembersInOrder) {
  const struct {
    const char* argument;
    const char* expected;  // "none", "invalid" or the body form
  } kCases[] = {
      {"null", "none"},
      {"{}", "{}"},
      {R"({"content":"c","source":"s","x":1,"medium":null})", R"({"source":"s","content":"c"})"},
      {R"(["s",null,"camp",null,"c"])", R"({"source":"s","campaign":"camp","content":"c"})"},
      {R"(["s"])", "invalid"},
      {R"({"source":5})", "invalid"},
      {R"("ads")", "invalid"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.argument);
    const auto utm = read_utm(Json::parse(row.argument));
    if (std::string(row.expected) == "invalid") {
      EXPECT_FALSE(utm.ok());
    } else if (std::string(row.expected) == "none") {
      ASSERT_TRUE(utm.ok());
      // Success without a value is what null gives; "{}" takes the last branch, because its result
      // is present but empty.
      EXPECT_FALSE(utm->has_value());
    } else {
      ASSERT_TRUE(utm.ok());
      EXPECT_EQ((*utm)->dump(), row.expected);
    }
  }
}

}  // namespace
}  // namespace talmo::auth
