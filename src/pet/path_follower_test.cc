/*
 * Exercises PathFollower with times passed in as plain numbers, so no clock or waiting is
 * involved. The tables give a path and the places expected at chosen moments; the other tests
 * follow several paths in turn on one follower, to check arrival times, rounding and the change
 * from one path to the next.
 */
#include "pet/path_follower.h"

#include <gtest/gtest.h>

#include <vector>

namespace talmo::pet {
namespace {

// The corner is the pet's top left, so the right limit is 1920 - 120 = 1800.
const PathBounds kWanderBox{0, 28, 1800, 952};  // a 1920 x 1080 screen, a 120 px pet

TEST(PathFollowerTest, PlacesThePetAlongItsPathAtEachMoment) {
  struct Row {
    const char* name;
    PetPath path;
    double at_ms;  // after the start at 1000 ms
    // On the diagonal, 500 px at 100 px/s take 5 s, so 1 s covers a fifth: (60, 80). The slide at
    // half time has covered 0.875 of its 248 px: 1200 - 217 = 983.
    PathPoint expected;
  } rows[] = {
      {"a walk before it starts stands at its start",
       {{100, 952}, {900, 952}, 80},
       -50,
       {100, 952}},
      {"a walk at 80 px/s after 2.5 s", {{100, 952}, {900, 952}, 80}, 2500, {300, 952}},
      {"a diagonal walk keeps its speed along the line", {{0, 0}, {300, 400}, 100}, 1000, {60, 80}},
      {"a walk to the left", {{900, 952}, {100, 952}, 80}, 5000, {500, 952}},
      {"a walk past its arrival stands at the target",
       {{100, 952}, {900, 952}, 80},
       60000,
       {900, 952}},
      {"a slide eases out: 87.5 % of the way at half time",
       {{500, 1200}, {500, 952}, 0, 900},
       450,
       {500, 983}},
      {"a slide ends on its target", {{500, 1200}, {500, 952}, 0, 900}, 900, {500, 952}},
      {"a path without speed or duration stands at its target", {{10, 10}, {50, 60}}, 0, {50, 60}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PathFollower follower;
    follower.follow(row.path, 1000);
    // The row at -50 ms asks for a moment before the start, where the elapsed time is held at 0.
    const PathPoint at = follower.position_at(1000 + row.at_ms);
    EXPECT_NEAR(at.x, row.expected.x, 1e-9);
    EXPECT_NEAR(at.y, row.expected.y, 1e-9);
  }
}

TEST(PathFollowerTest, ArrivesWhenTheDistanceIsCoveredAndPlacesInWholePixels) {
  PathFollower follower({7, 7});
  EXPECT_TRUE(follower.arrived_at(0));  // standing still
  follower.follow({{100, 952}, {900, 952}, 80}, 1000);
  // 800 px at 80 px/s take 10000 ms, counted from the start at 1000.
  EXPECT_DOUBLE_EQ(follower.arrival_ms(), 11000);
  EXPECT_FALSE(follower.arrived_at(10999));
  EXPECT_TRUE(follower.arrived_at(11000));
  follower.follow({{0, 0}, {10, 0}, 0, 900}, 0);  // a slide arrives after its duration
  EXPECT_DOUBLE_EQ(follower.arrival_ms(), 900);
  // A walk of no distance has length 0 and stands on its target at once, which leaves only the
  // rounding to check.
  follower.follow({{100.4, 200.6}, {100.4, 200.6}, 80}, 0);
  EXPECT_EQ(follower.pixel_at(0), (PathPoint{100, 201}));
  // 80 px/s crosses a whole pixel every 12.5 ms: steps of about 7 px at 12 moves a second.
  follower.follow({{0, 0}, {800, 0}, 80}, 0);
  // 1000 / 12 ms at 80 px/s is about 6.67 px, which rounds to 7.
  EXPECT_EQ(follower.pixel_at(1000.0 / 12), (PathPoint{7, 0}));
}

TEST(PathFollowerTest, ANewPathReplacesTheOldFromWhereThePetStands) {
  PathFollower follower;
  follower.follow({{100, 952}, {900, 952}, 80}, 0);
  const PathPoint turned = follower.position_at(2000);  // 260, 952
  follower.follow({turned, {turned.x, 500}, 80}, 2000);
  EXPECT_EQ(follower.position_at(2000), turned);  // no jump at the change
  // y grows downward, so one second of walking up gives 952 - 80 = 872.
  EXPECT_EQ(follower.position_at(3000), (PathPoint{260, 872}));
  EXPECT_DOUBLE_EQ(follower.arrival_ms(), 2000 + 452.0 / 80 * 1000);
  // A slide given again partway goes on along the same curve.
  follower.follow({{500, 1200}, {500, 952}, 0, 900, std::nullopt, 450}, 5000);
  EXPECT_EQ(follower.position_at(5000), (PathPoint{500, 983}));
  // The 450 ms already followed move the start back to 4550, and 4550 + 900 = 5450.
  EXPECT_DOUBLE_EQ(follower.arrival_ms(), 5450);
  // Neither speed nor duration is set, so the length is 0 and the arrival falls on the moment the
  // path is given.
  follower.follow({{40, 40}, {40, 40}}, 9000);  // a drag takes the pet: it stays where it is put
  EXPECT_EQ(follower.position_at(9000), (PathPoint{40, 40}));
  EXPECT_EQ(follower.position_at(1e9), (PathPoint{40, 40}));
  EXPECT_TRUE(follower.arrived_at(9000));
}

// The bounds limit the place returned, not the path: the walk toward (1900, -100) would be near
// (1841, -41) after one second and is held at (1800, 28). The rows without bounds go past the same
// edges freely.
TEST(PathFollowerTest, KeepsAWalkInsideItsBoxButLetsAWalkOutLeaveTheScreen) {
  struct Row {
    const char* name;
    PetPath path;
    std::vector<std::pair<double, PathPoint>> expected;  // (ms after the start, place)
  } rows[] = {
      {"a walk toward the left edge stops at the box",
       {{40, 952}, {-120, 952}, 80, 0, kWanderBox},
       {{0, {40, 952}}, {1000, {0, 952}}, {5000, {0, 952}}}},
      {"a pet restored below the box is drawn on its bottom line",
       {{300, 1000}, {300, 1000}, 80, 0, kWanderBox},
       {{0, {300, 952}}}},
      {"the right and top edges hold too",
       {{1700, 100}, {1900, -100}, 200, 0, kWanderBox},
       {{1000, {1800, 28}}}},
      {"a walk out over the right edge goes past it",
       {{1750, 952}, {1920, 952}, 200},
       {{500, {1850, 952}}, {850, {1920, 952}}}},
      {"a peek's entrance slides in from below the screen",
       {{20, 1080}, {20, 940}, 0, 900},
       {{0, {20, 1080}}, {900, {20, 940}}}},
      {"a box narrower than the pet keeps it at its left edge",
       {{50, 50}, {90, 50}, 80, 0, PathBounds{60, 0, 40, 100}},
       {{0, {60, 50}}, {1000, {60, 50}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PathFollower follower;
    // Starting at 0 lets the table's moments be used directly as times.
    follower.follow(row.path, 0);
    for (const auto& [ms, place] : row.expected) {
      SCOPED_TRACE(ms);
      EXPECT_EQ(follower.position_at(ms), place);
    }
  }
}

}  // namespace
}  // namespace talmo::pet
