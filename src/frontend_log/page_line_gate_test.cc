/*
 * Drives a gate with a small limit on a hand-moved clock and compares the captured log text, so
 * window edges are tested to the millisecond without waiting.
 */
#include "frontend_log/page_line_gate.h"

#include <gtest/gtest.h>

#include "testing/fake_clock.h"
#include "testing/log_capture.h"

namespace talmo::frontend_log {
namespace {

TEST(PageLineGate, DropsLinesOverTheRateAndReportsThemInOneSummaryLine) {
  testing::FakeClock clock(TimePoint{} + std::chrono::hours(1000));
  testing::LogCapture capture(kPageLogTarget);
  PageLineGate gate(clock, 3);
  // Three of the ten lines pass and seven are dropped.
  for (int i = 0; i < 10; ++i)
    gate.write(kPageLogTarget, spdlog::level::warn, "a" + std::to_string(i));
  clock.advance(std::chrono::milliseconds(999));
  // At 999 ms the window is still open, so this becomes the eighth dropped line.
  gate.write(kPageLogTarget, spdlog::level::warn, "still the same second");
  clock.advance(std::chrono::milliseconds(1));
  // The last millisecond completes the second: the summary of 8 is written first, then this line.
  gate.write(kPageLogTarget, spdlog::level::warn, "next second");
  // The count was reported once and starts again from zero.
  gate.write(kPageLogTarget, spdlog::level::warn, "no summary again");
  EXPECT_EQ(capture.lines(),
            "warning talmo_lib::webview: a0\n"
            "warning talmo_lib::webview: a1\n"
            "warning talmo_lib::webview: a2\n"
            "warning talmo_lib::webview: dropped 8 lines from pages: more than 3 a second\n"
            "warning talmo_lib::webview: next second\n"
            "warning talmo_lib::webview: no summary again\n");
}

TEST(PageLineGate, AClockThatStepsBackOpensANewWindow) {
  testing::FakeClock clock(TimePoint{} + std::chrono::hours(1000));
  testing::LogCapture capture(kPageLogTarget);
  PageLineGate gate(clock, 1);
  gate.write(kPageLogTarget, spdlog::level::warn, "first");
  clock.advance(std::chrono::milliseconds(-5000));
  // With a limit of 1 this line passes only because stepping back five seconds starts a new
  // window; otherwise the log could stay silent until the clock caught up.
  gate.write(kPageLogTarget, spdlog::level::warn, "after the step");
  EXPECT_EQ(capture.lines(),
            "warning talmo_lib::webview: first\nwarning talmo_lib::webview: after the step\n");
}

}  // namespace
}  // namespace talmo::frontend_log
