// FSRS-5 with one fixed parameter set: the short-term (minute-level) scheduler, no interval fuzz.
// Pure functions over values, thread-safe.
#pragma once

#include <array>
#include <cstdint>

#include "srs/rating.h"
#include "time/clock.h"

namespace talmo::srs {

enum class CardState : std::int64_t { kNew = 0, kLearning = 1, kReview = 2, kRelearning = 3 };

struct FsrsParameters {
  std::array<double, 19> w;       // FSRS-5 default weights w0..w18
  double desired_retention;       // 0.93
  double decay;                   // -0.5
  double factor;                  // 19/81: retrievability is 0.9 after S days
  std::int64_t maximum_interval;  // 36500 days
};

// The one parameter set every review uses.
const FsrsParameters& fsrs_parameters();

// The card as the scheduler sees it.
struct FsrsCard {
  TimePoint due;
  double stability = 0.0;
  double difficulty = 0.0;
  std::int64_t elapsed_days = 0;
  std::int64_t scheduled_days = 0;
  std::int32_t reps = 0;
  std::int32_t lapses = 0;
  CardState state = CardState::kNew;
  TimePoint last_review;
};

// Returns the card after one review graded `rating` at `now`. Never fails; writes nothing.
// Stability stays at 0.01 or above and difficulty within 1..10, both finite, whatever the card
// held: a value out of range is taken as the nearest one in range.
// Intervals are capped at the maximum after the Hard < Good < Easy ordering, so the ordering can
// never carry an interval past it. A last review later than `now` counts as 0 elapsed days.
FsrsCard fsrs_review(const FsrsCard& card, Rating rating, TimePoint now,
                     const FsrsParameters& params);

}  // namespace talmo::srs
