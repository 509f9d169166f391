/*
 * Checks the scheduling step as pure values, with no database. Tables cover each rating at both
 * learning steps, single cases cover bad ratings and odd states, and the last test feeds each
 * result into the next step to follow one card through graduation, a lapse and recovery. Times are
 * built from the fixed kNow, so due dates compare exactly.
 */
#include "srs/step.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "time/format.h"

namespace talmo::srs {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

const TimePoint kNow = from_unix_millis(1741305600000);  // 2025-03-07T00:00:00Z

// Odd FSRS fields on a New card show what the learning steps keep and graduation ignores.
SrsStateRow new_row(std::int64_t learning_step) {
  return SrsStateRow{.state = 0,
                     .learning_step = learning_step,
                     .stability = 1.5,
                     .difficulty = 4.0,
                     .elapsed_days = 2,
                     .scheduled_days = 2,
                     .reps = 3,
                     .lapses = 1,
                     .due = kNow - days(1),
                     .last_review = kNow - days(3)};
}

// Holds for graduation by any route, since the result depends on `now` alone. The card is in
// Review yet due in 10 minutes with a 0-day interval, because FSRS graded it as a new card; reps
// is 1 although new_row starts at 3.
void expect_graduated(const SrsStepResult& result, TimePoint now) {
  EXPECT_TRUE(result.graduated);
  EXPECT_EQ(result.row.state, 2);
  EXPECT_EQ(result.row.learning_step, kGraduatedLearningStep);
  EXPECT_EQ(result.row.due, now + minutes(10));
  EXPECT_EQ(result.row.last_review, now);
  EXPECT_EQ(result.row.scheduled_days, 0);
  EXPECT_EQ(result.interval_days, 0);
  EXPECT_EQ(result.row.elapsed_days, 0);
  EXPECT_EQ(result.row.reps, 1);
  EXPECT_EQ(result.row.lapses, 0);
  EXPECT_NEAR(result.row.stability, 3.1262, 1e-12);
  EXPECT_NEAR(result.row.difficulty, 5.3145778296, 1e-9);
}

TEST(LearningSteps, MoveNewCardsThroughTheTwoSteps) {
  struct Row {
    std::string name;
    std::int64_t step;
    std::uint8_t rating;
    int due_minutes;  // -1: graduates
    std::int64_t next_step;
  };
  // Columns are step, rating, delay and next step. Again returns to step 0 from either step, while
  // Hard stays: at step 1 it waits 240 minutes again. Easy graduates at once, even from step 0.
  const std::vector<Row> rows = {
      {"step 0 again", 0, 1, 10, 0}, {"step 0 hard", 0, 2, 10, 0},  {"step 0 good", 0, 3, 240, 1},
      {"step 0 easy", 0, 4, -1, 2},  {"step 1 again", 1, 1, 10, 0}, {"step 1 hard", 1, 2, 240, 1},
      {"step 1 good", 1, 3, -1, 2},  {"step 1 easy", 1, 4, -1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SrsStateRow before = new_row(row.step);
    const Result<SrsStepResult> result = compute_srs_step(before, row.rating, kNow);
    ASSERT_TRUE(result.ok());
    if (row.due_minutes < 0) {
      expect_graduated(*result, kNow);
      continue;
    }
    const SrsStateRow& after = result->row;
    EXPECT_FALSE(result->graduated);
    EXPECT_EQ(result->interval_days, 0);
    EXPECT_EQ(after.state, 0);
    EXPECT_EQ(after.learning_step, row.next_step);
    EXPECT_EQ(after.due, kNow + minutes(row.due_minutes));
    EXPECT_EQ(after.last_review, kNow);
    // The learning steps do not count as FSRS reviews, so stability, difficulty and even reps must
    // come back as they went in.
    EXPECT_EQ(after.stability, before.stability);
    EXPECT_EQ(after.difficulty, before.difficulty);
    EXPECT_EQ(after.elapsed_days, before.elapsed_days);
    EXPECT_EQ(after.scheduled_days, before.scheduled_days);
    EXPECT_EQ(after.reps, before.reps);
    EXPECT_EQ(after.lapses, before.lapses);
  }
}

TEST(LearningSteps, GraduationIgnoresTheRowsOwnFields) {
  expect_graduated(graduate_new_card(kNow), kNow);
}

TEST(ScheduleStep, RejectsRatingsOutsideOneToFour) {
  for (const std::uint8_t rating : {0, 5, 255}) {
    // The cast makes the trace print a number; a uint8_t would be streamed as a character.
    SCOPED_TRACE(static_cast<int>(rating));
    const Result<SrsStepResult> stepped = compute_srs_step(new_row(0), rating, kNow);
    ASSERT_FALSE(stepped.ok());
    EXPECT_EQ(stepped.error(), AppError::invalid_rating(rating));
    // The direct call is checked too, because fsrs_review_card parses the rating itself and can be
    // called without compute_srs_step.
    const Result<SrsStepResult> direct = fsrs_review_card(new_row(0), rating, kNow);
    ASSERT_FALSE(direct.ok());
    EXPECT_EQ(direct.error(), AppError::invalid_rating(rating));
  }
}

TEST(ScheduleStep, FsrsStepAloneKeepsTheLearningStep) {
  const Result<SrsStepResult> result = fsrs_review_card(new_row(1), 3, kNow);
  ASSERT_TRUE(result.ok());
  // State 0 goes straight to FSRS here, giving Learning (1) and a 10-minute delay, where
  // compute_srs_step would have graduated the card from step 1. Reps goes from the row's 3 to 4,
  // unlike graduation, which starts from a blank card.
  EXPECT_EQ(result->row.state, 1);
  EXPECT_EQ(result->row.learning_step, 1);
  EXPECT_EQ(result->row.due, kNow + minutes(10));
  EXPECT_EQ(result->row.reps, 4);
  EXPECT_FALSE(result->graduated);
}

TEST(ScheduleStep, UnknownStoredStateIsScheduledAsNewWithoutLearningSteps) {
  SrsStateRow row = new_row(2);
  row.state = 7;
  const Result<SrsStepResult> result = compute_srs_step(row, 3, kNow);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->row.state, 1);
  EXPECT_EQ(result->row.due, kNow + minutes(10));
  // The row's stability of 1.5 is dropped for the first-review value, and its three days since
  // last_review count as 0, yet reps carries on from 3 to 4.
  EXPECT_NEAR(result->row.stability, 3.1262, 1e-12);
  EXPECT_EQ(result->row.elapsed_days, 0);
  EXPECT_EQ(result->row.reps, 4);
  EXPECT_EQ(result->row.learning_step, 2);
}

// A card's life from its first answer, each review made when the card falls due (one review 5 h
// late). Expected values from the separate FSRS-5 calculation.
TEST(ScheduleStep, FollowsARatingSequence) {
  struct Expected {
    std::uint8_t rating;
    hours late;
    std::int64_t state;
    double stability;
    double difficulty;
    std::int64_t elapsed_days;
    std::int64_t interval_days;
    std::int64_t lapses;
    TimePoint::duration due_after;
  };
  // Row 1 is the first learning step and row 2 graduates. Row 3 comes 10 minutes later, so 0 days
  // have elapsed and stability stays at 3.1262, but the interval grows to 3 days. Row 5 is
  // answered 8 days and 5 hours after the last review, which truncates to 8, and lapses into
  // Relearning for 5 minutes; row 6 brings the card back to Review.
  const std::vector<Expected> steps = {
      {3, hours(0), 0, 0.0, 0.0, 0, 0, 0, minutes(240)},
      {3, hours(0), 2, 3.1262, 5.3145778296, 0, 0, 0, minutes(10)},
      {3, hours(0), 2, 3.1262, 5.2670355503, 0, 3, 0, days(3)},
      {3, hours(0), 2, 11.4575291839, 5.2206057605, 3, 8, 0, days(8)},
      {1, hours(5), 3, 2.2224901066, 7.2556157476, 8, 0, 1, minutes(5)},
      {3, hours(0), 2, 3.0932150427, 7.1626531811, 0, 2, 1, days(2)},
      {4, hours(0), 2, 14.4163024685, 6.0316892787, 2, 10, 1, days(10)},
  };
  SrsStateRow row{.due = kNow, .last_review = kNow};
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Expected& e = steps[i];
    // Each review is timed from the due date the previous step produced, so an error in one due
    // date would also shift the elapsed days of later rows.
    const TimePoint now = row.due + e.late;
    const Result<SrsStepResult> result = compute_srs_step(row, e.rating, now);
    ASSERT_TRUE(result.ok());
    row = result->row;
    EXPECT_EQ(row.state, e.state);
    EXPECT_NEAR(row.stability, e.stability, 1e-9);
    EXPECT_NEAR(row.difficulty, e.difficulty, 1e-9);
    EXPECT_EQ(row.elapsed_days, e.elapsed_days);
    EXPECT_EQ(result->interval_days, e.interval_days);
    EXPECT_EQ(row.lapses, e.lapses);
    EXPECT_EQ(row.due, now + e.due_after);
  }
  // Seven answers give six reps: the first was a learning step, graduation set reps to 1, and the
  // five reviews after it added one each.
  EXPECT_EQ(row.reps, 6);
  EXPECT_EQ(row.learning_step, kGraduatedLearningStep);
}

}  // namespace
}  // namespace talmo::srs
