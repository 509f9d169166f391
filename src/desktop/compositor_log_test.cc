#include "desktop/compositor_log.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_clock.h"
#include "testing/log_capture.h"

namespace talmo::desktop {
namespace {

constexpr const char* kStarted =
    "info talmo_lib::desktop: compositor started: the overlay shows whole and the pet may have its "
    "own window again\n";
constexpr const char* kStopped =
    "info talmo_lib::desktop: compositor stopped: the overlay shows only what its page draws (X "
    "shape), and the page draws the pet\n";

std::string held_back(int count, const char* state) {
  return "info talmo_lib::desktop: compositor changed " + std::to_string(count) +
         " more times, not logged one by one: more than 4 changes in 60 s; it was " + state +
         " after them\n";
}

// A compositor that flaps 1,000 times in ten seconds leaves its first changes, then one line
// with the count and the state it ended in; a change a minute later is logged again.
TEST(CompositorLog, BoundsTheLinesOfAFlappingCompositorAndTellsTheStateItEndedIn) {
  testing::FakeClock clock(TimePoint{} + std::chrono::hours(1000));
  const testing::LogCapture log("talmo_lib::desktop");
  CompositorLog lines(clock);
  int held = 0;
  bool running = false;
  for (int flap = 0; flap < 1000; ++flap) {
    running = !running;
    held += lines.changed(running) ? 1 : 0;
    clock.advance(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(held, 996);
  lines.report_held_back(running);
  lines.report_held_back(running);  // told once
  clock.advance(std::chrono::minutes(1));
  EXPECT_FALSE(lines.changed(true));
  EXPECT_EQ(log.lines(), std::string(kStarted) + kStopped + kStarted + kStopped +
                             held_back(996, "stopped") + kStarted);
}

// Without the report, the next change that passes tells the ones held back before its own line.
TEST(CompositorLog, AChangeThatPassesFirstTellsTheChangesHeldBackBeforeIt) {
  testing::FakeClock clock(TimePoint{} + std::chrono::hours(1000));
  const testing::LogCapture log("talmo_lib::desktop");
  CompositorLog lines(clock);
  for (int change = 0; change < 7; ++change) lines.changed(change % 2 == 0);
  clock.advance(std::chrono::minutes(2));
  EXPECT_FALSE(lines.changed(false));
  EXPECT_EQ(log.lines(), std::string(kStarted) + kStopped + kStarted + kStopped +
                             held_back(3, "running") + kStopped);
}

}  // namespace
}  // namespace talmo::desktop
