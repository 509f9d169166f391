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

// The range every card's memory keeps. Stability: at least what public FSRS implementations keep
// (without a floor, same-day Again and Hard ratings shrink it to 0 and the next retrievability is
// 0/0), at most a hundred times the maximum interval, where a card unseen for the maximum interval
// is still recalled with R > 0.998 and which no learner's reviews reach: past it a stored value is
// no memory but a fault, which a lapse would carry on (1e308 lapses to 7e91). Difficulty 1..10.
inline constexpr double kMinStability = 0.01;
inline constexpr double kMaxStability = 3'650'000.0;
inline constexpr double kMinDifficulty = 1.0;
inline constexpr double kMaxDifficulty = 10.0;

// A stored stability taken into that range: a value that is not a number, or not finite, holds no
// memory and reads as the least; any other the nearest value in range.
double stability_in_range(double stability);

// A stored difficulty taken to the nearest value in 1..10 (not a number reads as 1).
double difficulty_in_range(double difficulty);

// Returns the card after one review graded `rating` at `now`. Never fails; writes nothing.
// Stability and difficulty stay in the range above whatever the card held, which is read as
// stability_in_range and difficulty_in_range take it.
// Intervals are capped at the maximum after the Hard < Good < Easy ordering, so the ordering can
// never carry an interval past it. A last review later than `now` counts as 0 elapsed days.
FsrsCard fsrs_review(const FsrsCard& card, Rating rating, TimePoint now,
                     const FsrsParameters& params);

}  // namespace talmo::srs
