/*
 * Passes user values through with_engine_flags and compares the whole returned string, so the
 * order of the switches and the single space between them count too; the environment variable
 * itself is not touched.
 */
#include "shell/engine_flags.h"

#include <gtest/gtest.h>

namespace talmo::shell {
namespace {

// Must match the program's switch character for character, since the last row relies on its name
// being recognised.
constexpr char kYoungGeneration[] = "--js-flags=--max-semi-space-size=1";

TEST(EngineFlagsTest, AddsTheProgramsSwitchesUnlessTheUserNamedThem) {
  const struct {
    const char* name;
    std::string user;
    std::string expected;
  } rows[] = {
      {"nothing set", "", kYoungGeneration},
      {"other switches kept first", "--disable-gpu",
       std::string("--disable-gpu ") + kYoungGeneration},
      {"the user's own value wins", "--disable-gpu --js-flags=--expose-gc",
       "--disable-gpu --js-flags=--expose-gc"},
      {"a bare switch counts as named", "--js-flags", "--js-flags"},
      {"a longer name is another switch", "--js-flags-extra=1",
       std::string("--js-flags-extra=1 ") + kYoungGeneration},
      {"applied twice, added once", kYoungGeneration, kYoungGeneration},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(with_engine_flags(row.user), row.expected);
  }
}

}  // namespace
}  // namespace talmo::shell
