/*
 * Schedules a flashcard's next review with the FSRS memory model. fsrs_review copies the card,
 * brings its stored numbers into range, counts the days since the last review and passes the copy
 * to the step for its state: new, learning or review. Each step updates stability and difficulty,
 * then sets the due time in minutes or whole days. Nothing is shared but the constant parameters,
 * and the caller's card is left unchanged.
 */
#include "srs/fsrs.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace talmo::srs {
namespace {

using std::chrono::days;
using std::chrono::minutes;

constexpr minutes kNewAgainDelay{1};
constexpr minutes kNewHardDelay{5};
constexpr minutes kNewGoodDelay{10};
constexpr minutes kRelearnAgainDelay{5};
constexpr minutes kRelearnHardDelay{10};

// The formulas rely on these numbers: Again is 1, so that grade - 1 indexes the first four
// weights, and Good is 3, the neutral point of grade - 3.
int grade(Rating rating) { return static_cast<int>(rating); }

double initial_stability(const FsrsParameters& p, Rating rating) {
  return std::max(p.w[grade(rating) - 1], 0.1);
}

// For Again the exponential is 1, so the result is w[4] itself; better ratings subtract more and
// start the card easier.
double initial_difficulty(const FsrsParameters& p, Rating rating) {
  return difficulty_in_range(p.w[4] - std::exp(p.w[5] * (grade(rating) - 1)) + 1.0);
}

// Mean reversion toward the Easy start, without damping the step by (10 - D) / 9.
double next_difficulty(const FsrsParameters& p, double d, Rating rating) {
  const double stepped = d - p.w[6] * (grade(rating) - 3);
  return difficulty_in_range(p.w[7] * initial_difficulty(p, Rating::kEasy) +
                             (1.0 - p.w[7]) * stepped);
}

// The chance of recall after the elapsed days. With factor 19/81 and decay -0.5 it is 0.9 when the
// elapsed days equal s: (100/81)^-0.5 = 9/10. s must be above zero, since it divides.
double retrievability(const FsrsParameters& p, std::int64_t elapsed_days, double s) {
  return std::pow(1.0 + p.factor * static_cast<double>(elapsed_days) / s, p.decay);
}

// Growth is larger for easy cards, low stability and a low chance of recall. At r = 1, a review on
// the same day, the last exponential less 1 is zero and s stays as it was. The modifier shrinks
// growth for Hard (0.2407) and enlarges it for Easy (2.9466).
double recall_stability(const FsrsParameters& p, double d, double s, double r, Rating rating) {
  const double modifier = rating == Rating::kHard   ? p.w[15]
                          : rating == Rating::kEasy ? p.w[16]
                                                    : 1.0;
  return stability_in_range(s * (1.0 + std::exp(p.w[8]) * (11.0 - d) * std::pow(s, -p.w[9]) *
                                           (std::exp((1.0 - r) * p.w[10]) - 1.0) * modifier));
}

double forget_stability(const FsrsParameters& p, double d, double s, double r) {
  return stability_in_range(p.w[11] * std::pow(d, -p.w[12]) * (std::pow(s + 1.0, p.w[13]) - 1.0) *
                            std::exp((1.0 - r) * p.w[14]));
}

// Used between learning steps, where elapsed time plays no part. Good multiplies s by exp(0.5034 *
// 0.6567), about 1.39, and Hard by about 0.84.
double short_term_stability(const FsrsParameters& p, double s, Rating rating) {
  return stability_in_range(s * std::exp(p.w[17] * (grade(rating) - 3 + p.w[18])));
}

// Whole days for stability `s`, halves away from zero, at least one day and at most the maximum.
std::int64_t interval_days(const FsrsParameters& p, double s) {
  // Solves the recall curve for the day on which recall falls to the desired retention. At 0.93
  // that is about 0.666 of s, so a stability of 15.4722 gives 10 days.
  const double raw = s / p.factor * (std::pow(p.desired_retention, 1.0 / p.decay) - 1.0);
  // Clamped before the conversion, which a value past the integer range would make undefined.
  return static_cast<std::int64_t>(
      std::clamp(std::round(raw), 1.0, static_cast<double>(p.maximum_interval)));
}

void schedule_minutes(FsrsCard& card, TimePoint now, minutes delay) {
  card.scheduled_days = 0;
  card.due = now + delay;
}

void schedule_days(FsrsCard& card, TimePoint now, std::int64_t interval) {
  card.scheduled_days = interval;
  card.due = now + days(interval);
}

void review_new(FsrsCard& card, Rating rating, TimePoint now, const FsrsParameters& p) {
  card.stability = initial_stability(p, rating);
  card.difficulty = initial_difficulty(p, rating);
  switch (rating) {
    case Rating::kAgain:
      card.state = CardState::kLearning;
      return schedule_minutes(card, now, kNewAgainDelay);
    case Rating::kHard:
      card.state = CardState::kLearning;
      return schedule_minutes(card, now, kNewHardDelay);
    case Rating::kGood:
      card.state = CardState::kLearning;
      return schedule_minutes(card, now, kNewGoodDelay);
    case Rating::kEasy:
      card.state = CardState::kReview;
      return schedule_days(card, now, interval_days(p, card.stability));
  }
}

// Serves learning and relearning alike: Again and Hard leave the state as it is, while Good and
// Easy move the card to review.
void review_learning(FsrsCard& card, Rating rating, TimePoint now, const FsrsParameters& p) {
  const double s = card.stability;
  card.difficulty = next_difficulty(p, card.difficulty, rating);
  card.stability = short_term_stability(p, s, rating);
  switch (rating) {
    case Rating::kAgain:
      return schedule_minutes(card, now, kRelearnAgainDelay);
    case Rating::kHard:
      return schedule_minutes(card, now, kRelearnHardDelay);
    case Rating::kGood:
      card.state = CardState::kReview;
      return schedule_days(card, now, interval_days(p, card.stability));
    case Rating::kEasy: {
      // Worked out from the stability before this answer, so that Easy lands at least a day after
      // Good. From a stability of 0.5 both come to 1 day, and Easy is given 2.
      const std::int64_t good = interval_days(p, short_term_stability(p, s, Rating::kGood));
      card.state = CardState::kReview;
      const std::int64_t easy = std::max(interval_days(p, card.stability), good + 1);
      // good + 1 can pass the maximum by a day.
      return schedule_days(card, now, std::min(easy, p.maximum_interval));
    }
  }
}

void review_review(FsrsCard& card, Rating rating, TimePoint now, const FsrsParameters& p) {
  // The old values are kept because the card is overwritten below while the formulas still need
  // them.
  const double s = card.stability;
  const double d = card.difficulty;
  const double r = retrievability(p, card.elapsed_days, s);
  card.difficulty = next_difficulty(p, d, rating);
  if (rating == Rating::kAgain) {
    card.stability = forget_stability(p, d, s, r);
    card.state = CardState::kRelearning;
    card.lapses += 1;
    return schedule_minutes(card, now, kRelearnAgainDelay);
  }
  std::int64_t hard = interval_days(p, recall_stability(p, d, s, r, Rating::kHard));
  std::int64_t good = interval_days(p, recall_stability(p, d, s, r, Rating::kGood));
  std::int64_t easy = interval_days(p, recall_stability(p, d, s, r, Rating::kEasy));
  // All three intervals are worked out whatever the rating, so that they keep their order: Hard
  // before Good before Easy. Three intervals of 1 day become 1, 2 and 3. The steps build on each
  // other and must run in this order.
  hard = std::min(hard, good);
  good = std::max(good, hard + 1);
  easy = std::max(easy, good + 1);
  const std::int64_t chosen = rating == Rating::kHard   ? hard
                              : rating == Rating::kGood ? good
                                                        : easy;
  // Stability comes from the formula alone; the days added to keep the intervals apart do not
  // enter it.
  card.stability = recall_stability(p, d, s, r, rating);
  card.state = CardState::kReview;
  // The spreading above can go past the maximum, so the limit is applied again.
  schedule_days(card, now, std::min(chosen, p.maximum_interval));
}

// Counts full 24-hour spans, not calendar dates: 47 hours give 1. A clock set back gives 0 instead
// of a negative count.
std::int64_t whole_days_between(TimePoint from, TimePoint to) {
  if (to <= from) return 0;
  return std::chrono::duration_cast<days>(to - from).count();
}

}  // namespace

// Infinity goes to the minimum just as NaN does, so a broken value brings the card back soon, not
// after the longest interval.
double stability_in_range(double stability) {
  return std::isfinite(stability) ? std::clamp(stability, kMinStability, kMaxStability)
                                  : kMinStability;
}

// Only NaN needs a case of its own, as clamp would return it unchanged; an infinity is clamped to
// the nearer end.
double difficulty_in_range(double difficulty) {
  return std::isnan(difficulty) ? kMinDifficulty
                                : std::clamp(difficulty, kMinDifficulty, kMaxDifficulty);
}

// Built once at the first call, and the reference stays valid until the program ends.
const FsrsParameters& fsrs_parameters() {
  static const FsrsParameters params{
      .w = {0.4072, 1.1829, 3.1262, 15.4722, 7.2102, 0.5316, 1.0651, 0.0234, 1.616, 0.1544, 1.0824,
            1.9813, 0.0953, 0.2975, 2.2042, 0.2407, 2.9466, 0.5034, 0.6567},
      .desired_retention = 0.93,
      .decay = -0.5,
      .factor = 19.0 / 81.0,
      .maximum_interval = 36500,
  };
  return params;
}

FsrsCard fsrs_review(const FsrsCard& card, Rating rating, TimePoint now,
                     const FsrsParameters& params) {
  FsrsCard next = card;
  // A card stored out of range (0 or NULL stability, a value that is not finite) is scheduled
  // from the nearest value in range, so that it can be reviewed again.
  next.stability = stability_in_range(card.stability);
  next.difficulty = difficulty_in_range(card.difficulty);
  // A new card has no earlier review to count from.
  next.elapsed_days = card.state == CardState::kNew ? 0 : whole_days_between(card.last_review, now);
  next.last_review = now;
  next.reps += 1;
  // Chosen by the state before this answer, since the step may change the state in next.
  switch (card.state) {
    case CardState::kNew:
      review_new(next, rating, now, params);
      break;
    case CardState::kLearning:
    case CardState::kRelearning:
      review_learning(next, rating, now, params);
      break;
    case CardState::kReview:
      review_review(next, rating, now, params);
      break;
  }
  return next;
}

}  // namespace talmo::srs
