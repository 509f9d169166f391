#include "frontend_log/once_per_name.h"

#include <gtest/gtest.h>

#include <string>

namespace talmo::frontend_log {
namespace {

TEST(OncePerName, TellsEachNameOnceAndStopsAtItsCapacity) {
  OncePerName names(3);
  int first_times = 0;
  // Two names in turn, as a page that switches clips every frame.
  for (int call = 0; call < 1000; ++call) first_times += names.first_time(call % 2 ? "a" : "b");
  EXPECT_EQ(first_times, 2);
  EXPECT_TRUE(names.first_time("c"));
  // Full: a page making up names is not told of any more.
  for (int call = 0; call < 1000; ++call) EXPECT_FALSE(names.first_time(std::to_string(call)));
  EXPECT_FALSE(names.first_time("a"));
}

}  // namespace
}  // namespace talmo::frontend_log
