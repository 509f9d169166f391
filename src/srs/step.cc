/*
 * Computes a card's next scheduling row from its current one, a rating and the time.
 * compute_srs_step sends a New card through the two learning steps and any other state to
 * fsrs_review_card, which converts the row to an FsrsCard, runs fsrs_review and converts back.
 * Graduation joins the two paths: it grades a blank card Good and stores it as Review, so the next
 * answer takes the FSRS path.
 */
#include "srs/step.h"

#include <chrono>

#include "srs/fsrs.h"
#include "srs/rating.h"

namespace talmo::srs {
namespace {

using std::chrono::minutes;

// Mapping by cases instead of a cast keeps an unknown stored number, say 7, from becoming a
// CardState without a name; it falls to New along with 0.
CardState fsrs_state(std::int64_t stored) {
  switch (stored) {
    case 1:
      return CardState::kLearning;
    case 2:
      return CardState::kReview;
    case 3:
      return CardState::kRelearning;
    default:
      return CardState::kNew;
  }
}

FsrsCard to_fsrs_card(const SrsStateRow& row) {
  return FsrsCard{
      .due = row.due,
      .stability = row.stability,
      .difficulty = row.difficulty,
      .elapsed_days = row.elapsed_days,
      .scheduled_days = row.scheduled_days,
      .reps = static_cast<std::int32_t>(row.reps),
      .lapses = static_cast<std::int32_t>(row.lapses),
      .state = fsrs_state(row.state),
      .last_review = row.last_review,
  };
}

// FsrsCard has no learning step, so the caller passes the one to store. `graduated` starts false
// here and graduate_new_card sets it afterwards.
SrsStepResult from_fsrs_card(const FsrsCard& card, std::int64_t learning_step) {
  return SrsStepResult{
      .row =
          SrsStateRow{
              .state = static_cast<std::int64_t>(card.state),
              .learning_step = learning_step,
              .stability = card.stability,
              .difficulty = card.difficulty,
              .elapsed_days = card.elapsed_days,
              .scheduled_days = card.scheduled_days,
              .reps = card.reps,
              .lapses = card.lapses,
              .due = card.due,
              .last_review = card.last_review,
          },
      .interval_days = card.scheduled_days,
      .graduated = false,
  };
}

// A learning step keeps the card New with its FSRS fields untouched.
SrsStepResult learning_step_result(const SrsStateRow& row, TimePoint now, int delay_minutes,
                                   std::int64_t learning_step) {
  SrsStepResult result{.row = row, .interval_days = 0, .graduated = false};
  result.row.due = now + minutes(delay_minutes);
  result.row.learning_step = learning_step;
  result.row.last_review = now;
  return result;
}

SrsStepResult learning_steps(const SrsStateRow& row, Rating rating, TimePoint now) {
  // Any step above 0 counts as the second one, so the index into kLearningStepMinutes stays 0 or 1
  // whatever the row holds.
  const bool at_first_step = row.learning_step <= 0;
  switch (rating) {
    case Rating::kAgain:
      return learning_step_result(row, now, kLearningStepMinutes[0], 0);
    // Hard repeats the current step: 10 minutes at step 0, 240 at step 1, with learning_step
    // unchanged.
    case Rating::kHard:
      return learning_step_result(row, now, kLearningStepMinutes[at_first_step ? 0 : 1],
                                  row.learning_step);
    case Rating::kGood:
      if (at_first_step) return learning_step_result(row, now, kLearningStepMinutes[1], 1);
      return graduate_new_card(now);
    // Easy graduates from either step, and with the same result as Good: the fresh card is graded
    // Good in both cases.
    case Rating::kEasy:
      return graduate_new_card(now);
  }
  return graduate_new_card(now);  // unreachable: every rating is handled above
}

}  // namespace

Result<SrsStepResult> compute_srs_step(const SrsStateRow& row, std::uint8_t rating, TimePoint now) {
  Result<Rating> parsed = parse_rating(rating);
  if (!parsed) return std::move(parsed).error();
  // State is tested against the raw 0, so an unknown state skips the learning steps even though
  // fsrs_state later reads it as New.
  if (row.state != 0) return fsrs_review_card(row, rating, now);
  return learning_steps(row, *parsed, now);
}

Result<SrsStepResult> fsrs_review_card(const SrsStateRow& row, std::uint8_t rating, TimePoint now) {
  Result<Rating> parsed = parse_rating(rating);
  if (!parsed) return std::move(parsed).error();
  const FsrsCard next = fsrs_review(to_fsrs_card(row), *parsed, now, fsrs_parameters());
  return from_fsrs_card(next, row.learning_step);
}

SrsStepResult graduate_new_card(TimePoint now) {
  const FsrsCard fresh{.due = now, .last_review = now};
  const FsrsCard next = fsrs_review(fresh, Rating::kGood, now, fsrs_parameters());
  SrsStepResult result = from_fsrs_card(next, kGraduatedLearningStep);
  // FSRS leaves a new card graded Good in Learning, due in 10 minutes. Only the state is
  // overridden, so the card is stored as Review with that short delay and 0 scheduled days.
  result.row.state = static_cast<std::int64_t>(CardState::kReview);
  result.graduated = true;
  return result;
}

}  // namespace talmo::srs
