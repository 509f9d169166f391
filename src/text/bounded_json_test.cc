/*
 * Runs the same texts through `parse_bounded_json` and `http::parse_strict_json`, so both must
 * hold to the same depth limit. A second test checks that an accepted value keeps its content and
 * order.
 */
#include "text/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

#include "http/strict_json.h"

namespace talmo::text {
namespace {

// Wraps `inner` in `depth` levels: `nested('{', 2)` gives `{"k":{"k":1}}`. Passing another nested
// text as `inner` mixes the two kinds.
std::string nested(char open, int depth, std::string_view inner = "1") {
  const char close = open == '[' ? ']' : '}';
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '[' ? "[" : "{\"k\":";
  text += inner;
  text.append(depth, close);
  return text;
}

// Each row through both parsers: a value that is too deep is refused before it is built, so no
// depth can overflow the stack while the value is copied into its parent.
TEST(BoundedJson, RefusesValuesNestedPastTheBound) {
  struct Row {
    const char* name;
    std::string text;
    bool accepted;
  };
  // The limit counts open levels, not brackets in total: the sibling row has one outer array
  // around two of depth 63, so it peaks at 64 and passes. In the string row an escaped quote
  // stands between the two runs of brackets; a scan that took it for the end of the string would
  // count the second run.
  const Row rows[] = {
      {"arrays at the bound", nested('[', kMaxJsonDepth), true},
      {"objects at the bound", nested('{', kMaxJsonDepth), true},
      {"arrays past the bound", nested('[', kMaxJsonDepth + 1), false},
      {"objects past the bound", nested('{', kMaxJsonDepth + 1), false},
      {"mixed, deep enough to overflow a copy", nested('[', 50'000, nested('{', 50'000)), false},
      {"after other members", "{\"a\":1,\"b\":[2,3],\"c\":" + nested('[', 100'000) + "}", false},
      {"at the start, before other members", "[" + nested('{', 100'000) + ",1,{\"a\":2}]", false},
      {"unclosed", std::string(100'000, '['), false},
      {"brackets inside strings do not count",
       "{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}", true},
      {"siblings do not add up",
       "[" + nested('[', kMaxJsonDepth - 1) + "," + nested('[', kMaxJsonDepth - 1) + "]", true},
      {"not JSON at all", "{\"a\":", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(parse_bounded_json(row.text).has_value(), row.accepted) << row.name;
    EXPECT_EQ(http::parse_strict_json(row.text).has_value(), row.accepted) << row.name;
  }
}

// Member `z` stands before `a`, so a parser that sorted its keys would fail here.
TEST(BoundedJson, KeepsTheValueAndItsMemberOrder) {
  const auto value = parse_bounded_json(R"({"z":[1,{"y":null}],"a":"[{"})");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->dump(), R"({"z":[1,{"y":null}],"a":"[{"})");
}

}  // namespace
}  // namespace talmo::text
