#include "srs/fsrs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "time/format.h"

namespace talmo::srs {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Expected values below were computed apart from this code, by a small script that follows the
// FSRS-5 formulas with these weights (stability and difficulty to 1e-9).
const TimePoint kT0 = from_unix_millis(1741305600000);  // 2025-03-07T00:00:00Z

struct Expected {
  CardState state;
  double stability;
  double difficulty;
  std::int64_t elapsed_days;
  std::int64_t scheduled_days;
  std::int32_t reps;
  std::int32_t lapses;
  seconds due_after_now;
};

struct Vector {
  std::string name;
  FsrsCard card;
  TimePoint::duration since_last_review;
  Rating rating;
  Expected expected;
};

FsrsCard card(CardState state, double s, double d, std::int32_t reps, std::int32_t lapses) {
  return FsrsCard{.due = kT0,
                  .stability = s,
                  .difficulty = d,
                  .elapsed_days = 0,
                  .scheduled_days = 0,
                  .reps = reps,
                  .lapses = lapses,
                  .state = state,
                  .last_review = kT0};
}

const FsrsCard kNew = card(CardState::kNew, 0.0, 0.0, 0, 0);
const FsrsCard kLearning = card(CardState::kLearning, 3.1262, 5.3146, 1, 0);
const FsrsCard kRelearning = card(CardState::kRelearning, 2.5, 7.0, 6, 2);
const FsrsCard kReview = card(CardState::kReview, 10.0, 5.0, 4, 0);
const FsrsCard kReviewShort = card(CardState::kReview, 1.0, 5.0, 2, 0);
const FsrsCard kReviewHuge = card(CardState::kReview, 80000.0, 1.0, 20, 0);
const FsrsCard kReviewNearMax = card(CardState::kReview, 54810.0, 9.0, 20, 0);
const FsrsCard kReviewHardest = card(CardState::kReview, 3.0, 10.0, 5, 1);

constexpr seconds kDay = days(1);

const std::vector<Vector>& vectors() {
  static const std::vector<Vector> table = {
      // New: minute delays for Again, Hard, Good; Easy goes straight to Review.
      {"new again",
       kNew,
       {},
       Rating::kAgain,
       {CardState::kLearning, 0.4072, 7.2102, 0, 0, 1, 0, minutes(1)}},
      {"new hard",
       kNew,
       {},
       Rating::kHard,
       {CardState::kLearning, 1.1829, 6.5085472239, 0, 0, 1, 0, minutes(5)}},
      {"new good",
       kNew,
       {},
       Rating::kGood,
       {CardState::kLearning, 3.1262, 5.3145778296, 0, 0, 1, 0, minutes(10)}},
      {"new easy",
       kNew,
       {},
       Rating::kEasy,
       {CardState::kReview, 15.4722, 3.2828564951, 0, 10, 1, 0, 10 * kDay}},
      // Learning: short-term stability; Easy is at least the Good interval plus one.
      {"learning again",
       kLearning,
       minutes(10),
       Rating::kAgain,
       {CardState::kLearning, 1.5897885015, 7.3474105220, 0, 0, 2, 0, minutes(5)}},
      {"learning hard",
       kLearning,
       minutes(10),
       Rating::kHard,
       {CardState::kLearning, 2.6300450872, 6.3072338620, 0, 0, 2, 0, minutes(10)}},
      {"learning good",
       kLearning,
       minutes(10),
       Rating::kGood,
       {CardState::kReview, 4.3509794883, 5.2670572020, 0, 3, 2, 0, 3 * kDay}},
      {"learning easy",
       kLearning,
       minutes(10),
       Rating::kEasy,
       {CardState::kReview, 7.1979840192, 4.2268805420, 0, 5, 2, 0, 5 * kDay}},
      // Relearning two days and an hour later.
      {"relearning again",
       kRelearning,
       days(2) + hours(1),
       Rating::kAgain,
       {CardState::kRelearning, 1.2713426057, 8.9933721620, 2, 0, 7, 2, minutes(5)}},
      {"relearning hard",
       kRelearning,
       days(2) + hours(1),
       Rating::kHard,
       {CardState::kRelearning, 2.1032284301, 7.9531955020, 2, 0, 7, 2, minutes(10)}},
      {"relearning good",
       kRelearning,
       days(2) + hours(1),
       Rating::kGood,
       {CardState::kReview, 3.4794474828, 6.9130188420, 2, 2, 7, 2, 2 * kDay}},
      {"relearning easy",
       kRelearning,
       days(2) + hours(1),
       Rating::kEasy,
       {CardState::kReview, 5.7561768434, 5.8728421820, 2, 4, 7, 2, 4 * kDay}},
      // Review after 10 days 23 hours: the elapsed days are truncated to 10.
      {"review again",
       kReview,
       days(10) + hours(23),
       Rating::kAgain,
       {CardState::kRelearning, 2.2052614384, 7.0401721620, 10, 0, 5, 1, minutes(5)}},
      {"review hard",
       kReview,
       days(10) + hours(23),
       Rating::kHard,
       {CardState::kReview, 15.8230565791, 5.9999955020, 10, 11, 5, 0, 11 * kDay}},
      {"review good",
       kReview,
       days(10) + hours(23),
       Rating::kGood,
       {CardState::kReview, 34.1921752353, 4.9598188420, 10, 23, 5, 0, 23 * kDay}},
      {"review easy",
       kReview,
       days(10) + hours(23),
       Rating::kEasy,
       {CardState::kReview, 81.2846635483, 3.9196421820, 10, 54, 5, 0, 54 * kDay}},
      // Same-day review: all three raw intervals are 1 day, so the ordering spreads them.
      {"ordering hard",
       kReviewShort,
       {},
       Rating::kHard,
       {CardState::kReview, 1.0, 5.9999955020, 0, 1, 3, 0, 1 * kDay}},
      {"ordering good",
       kReviewShort,
       {},
       Rating::kGood,
       {CardState::kReview, 1.0, 4.9598188420, 0, 2, 3, 0, 2 * kDay}},
      {"ordering easy",
       kReviewShort,
       {},
       Rating::kEasy,
       {CardState::kReview, 1.0, 3.9196421820, 0, 3, 3, 0, 3 * kDay}},
      // Difficulty never passes 10; the forget stability has no further cap.
      {"lapse at difficulty 10",
       kReviewHardest,
       days(30),
       Rating::kAgain,
       {CardState::kRelearning, 2.2056846541, 10.0, 30, 0, 6, 2, minutes(5)}},
      // Maximum interval: the cap applies after the ordering, so Good and Easy stay at 36500.
      {"max hard",
       kReviewHuge,
       days(400),
       Rating::kHard,
       {CardState::kReview, 80107.5724712234, 2.0935955020, 400, 36500, 21, 0, 36500 * kDay}},
      {"max good",
       kReviewHuge,
       days(400),
       Rating::kGood,
       {CardState::kReview, 80446.9151276419, 1.0534188420, 400, 36500, 21, 0, 36500 * kDay}},
      {"max easy",
       kReviewHuge,
       days(400),
       Rating::kEasy,
       {CardState::kReview, 81316.8801151095, 1.0, 400, 36500, 21, 0, 36500 * kDay}},
      {"near max hard",
       kReviewNearMax,
       {},
       Rating::kHard,
       {CardState::kReview, 54810.0, 9.9063955020, 0, 36499, 21, 0, 36499 * kDay}},
      {"near max good",
       kReviewNearMax,
       {},
       Rating::kGood,
       {CardState::kReview, 54810.0, 8.8662188420, 0, 36500, 21, 0, 36500 * kDay}},
      {"near max easy",
       kReviewNearMax,
       {},
       Rating::kEasy,
       {CardState::kReview, 54810.0, 7.8260421820, 0, 36500, 21, 0, 36500 * kDay}},
      // A last review in the future counts as no time elapsed instead of a negative span.
      {"last review ahead of now",
       card(CardState::kReview, 0.5, 6.0, 3, 0),
       -days(3),
       Rating::kGood,
       {CardState::kReview, 0.5, 5.9364188420, 0, 2, 4, 0, 2 * kDay}},
  };
  return table;
}

TEST(FsrsReview, MatchesWorkedVectors) {
  for (const Vector& v : vectors()) {
    SCOPED_TRACE(v.name);
    const TimePoint now = v.card.last_review + v.since_last_review;
    const FsrsCard next = fsrs_review(v.card, v.rating, now, fsrs_parameters());
    const Expected& e = v.expected;
    EXPECT_EQ(next.state, e.state);
    EXPECT_NEAR(next.stability, e.stability, 1e-9);
    EXPECT_NEAR(next.difficulty, e.difficulty, 1e-9);
    EXPECT_EQ(next.elapsed_days, e.elapsed_days);
    EXPECT_EQ(next.scheduled_days, e.scheduled_days);
    EXPECT_EQ(next.reps, e.reps);
    EXPECT_EQ(next.lapses, e.lapses);
    EXPECT_EQ(next.due, now + e.due_after_now);
    EXPECT_EQ(next.last_review, now);
  }
}

void expect_in_range(const FsrsCard& card) {
  EXPECT_TRUE(std::isfinite(card.stability)) << card.stability;
  EXPECT_GE(card.stability, 0.01);
  EXPECT_LE(card.stability, kMaxStability);
  EXPECT_TRUE(std::isfinite(card.difficulty)) << card.difficulty;
  EXPECT_GE(card.difficulty, 1.0);
  EXPECT_LE(card.difficulty, 10.0);
  EXPECT_GE(card.scheduled_days, 0);
}

// Same-day Again and Hard shrink stability by a constant factor each time; the lapse formula
// reaches 0 once S + 1 rounds to 1. Every step of every path must stay in range.
TEST(FsrsReview, EndlessSameDayLapsesKeepStabilityAndDifficultyInRange) {
  const struct {
    const char* name;
    FsrsCard start;
    std::vector<Rating> cycle;
  } cases[] = {
      {"learning: Again", kLearning, {Rating::kAgain}},
      {"relearning: Hard", kRelearning, {Rating::kHard}},
      {"review: Again then Good", kReview, {Rating::kAgain, Rating::kGood}},
      {"review: Again, Hard, Easy", kReviewShort, {Rating::kAgain, Rating::kHard, Rating::kEasy}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FsrsCard current = c.start;
    TimePoint now = kT0;
    for (int review = 0; review < 3000 && !::testing::Test::HasFailure(); ++review) {
      now += seconds(5);
      current = fsrs_review(current, c.cycle[review % c.cycle.size()], now, fsrs_parameters());
      expect_in_range(current);
    }
    // And a review the next day, which reads retrievability from the stability.
    current = fsrs_review(current, Rating::kGood, now + days(1), fsrs_parameters());
    expect_in_range(current);
  }
}

// A card stored with a stability of 0 (NULL reads as 0), past the maximum interval or not finite,
// or a difficulty out of range, is scheduled again as if it held the nearest value in range.
TEST(FsrsReview, CardStoredOutOfRangeIsScheduledFromTheNearestValueInRange) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  const FsrsCard floor = card(CardState::kReview, 0.01, 1.0, 4, 0);
  const struct {
    double stability;
    double difficulty;
    FsrsCard same_as;
  } cases[] = {
      {0.0, 0.0, floor},
      {-3.0, -1.0, floor},
      {1e-300, 1.0, floor},
      {kNan, kNan, floor},
      {kInf, 1.0, floor},
      {-kInf, -kInf, floor},
      {0.0, 42.0, card(CardState::kReview, 0.01, 10.0, 4, 0)},
      {1e308, 5.0, card(CardState::kReview, kMaxStability, 5.0, 4, 0)},
  };
  for (const CardState state : {CardState::kLearning, CardState::kReview, CardState::kRelearning}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(state) << ", S "
                                        << c.stability << ", D " << c.difficulty);
      for (const Rating rating : {Rating::kAgain, Rating::kHard, Rating::kGood, Rating::kEasy}) {
        FsrsCard stored = card(state, c.stability, c.difficulty, 4, 0);
        FsrsCard in_range = c.same_as;
        in_range.state = state;
        const TimePoint now = kT0 + days(3);
        const FsrsCard next = fsrs_review(stored, rating, now, fsrs_parameters());
        const FsrsCard expected = fsrs_review(in_range, rating, now, fsrs_parameters());
        expect_in_range(next);
        EXPECT_EQ(next.stability, expected.stability);
        EXPECT_EQ(next.difficulty, expected.difficulty);
        EXPECT_EQ(next.due, expected.due);
      }
    }
  }
}

}  // namespace
}  // namespace talmo::srs
