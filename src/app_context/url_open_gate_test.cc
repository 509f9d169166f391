/*
 * Drives the gate with a fake clock to check both time limits at their exact edges and the use of
 * one action per open.
 */
#include "app_context/url_open_gate.h"

#include <gtest/gtest.h>

#include "testing/fake_clock.h"

namespace talmo::app_context {
namespace {

using std::chrono::milliseconds;

class UrlOpenGateTest : public ::testing::Test {
 protected:
  // The start lies far from zero because the gate reads a zero last-open time as no open yet.
  testing::FakeClock clock_{TimePoint{} + std::chrono::hours(1000)};
  UrlOpenGate gate_{clock_};
};

TEST_F(UrlOpenGateTest, OpensOnlyOncePerRecentActionInTheSameWindow) {
  EXPECT_FALSE(gate_.allow_open("settings"));  // no action yet
  gate_.note_user_action("overlay");
  EXPECT_FALSE(gate_.allow_open("settings"));  // another window's action
  gate_.note_user_action("settings");
  // An age of exactly 30 seconds still passes, since only a greater one is refused.
  clock_.advance(kUserActionGrace);
  EXPECT_TRUE(gate_.allow_open("settings"));
  clock_.advance(milliseconds(5000));
  EXPECT_FALSE(gate_.allow_open("settings"));  // used up

  gate_.note_user_action("settings");
  clock_.advance(kUserActionGrace + milliseconds(1));
  EXPECT_FALSE(gate_.allow_open("settings"));  // too old
}

TEST_F(UrlOpenGateTest, KeepsOpensAtLeastASecondApartEvenWithActions) {
  gate_.note_user_action("settings");
  EXPECT_TRUE(gate_.allow_open("settings"));
  gate_.note_user_action("settings");
  clock_.advance(kMinOpenInterval - milliseconds(1));
  EXPECT_FALSE(gate_.allow_open("settings"));
  // 999 ms plus 1 ms is exactly the interval, which is enough.
  clock_.advance(milliseconds(1));
  EXPECT_TRUE(gate_.allow_open("settings"));  // the action waited, unused
}

}  // namespace
}  // namespace talmo::app_context
