// One scheduling step of a studied card: the two learning steps of a New card, graduation, and the
// FSRS-5 step of every later review. Pure functions over values, thread-safe; nothing here touches
// the database (see srs/state_store.h for loading and writing the row).
#pragma once

#include <array>
#include <cstdint>

#include "error/result.h"
#include "time/clock.h"

namespace talmo::srs {

// Delays of the two learning steps of a New card: ten minutes, then four hours.
inline constexpr std::array<int, 2> kLearningStepMinutes = {10, 240};

// `learning_step` after graduation; later FSRS steps keep it.
inline constexpr std::int64_t kGraduatedLearningStep = 2;

// The `srs_state` row in memory.
struct SrsStateRow {
  std::int64_t state = 0;  // 0 New, 1 Learning, 2 Review, 3 Relearning
  std::int64_t learning_step = 0;
  double stability = 0.0;
  double difficulty = 0.0;
  std::int64_t elapsed_days = 0;
  std::int64_t scheduled_days = 0;
  std::int64_t reps = 0;
  std::int64_t lapses = 0;
  TimePoint due;
  TimePoint last_review;
};

struct SrsStepResult {
  SrsStateRow row;  // the row to write back
  // Whole-day interval reported to the caller: FSRS scheduled days, 0 for a learning step.
  std::int64_t interval_days = 0;
  bool graduated = false;
};

// Returns the next row for `rating` (1..4) at `now`: the learning steps for a New card (state 0),
// otherwise the FSRS-5 step. Errors: InvalidRating.
Result<SrsStepResult> compute_srs_step(const SrsStateRow& row, std::uint8_t rating, TimePoint now);

// Returns the FSRS-5 step alone, whatever the state; learning_step is kept. A stored state outside
// 0..3 is scheduled as New. Errors: InvalidRating.
Result<SrsStepResult> fsrs_review_card(const SrsStateRow& row, std::uint8_t rating, TimePoint now);

// Returns a fresh card graded Good at `now`, stored as Review at the graduated learning step.
SrsStepResult graduate_new_card(TimePoint now);

}  // namespace talmo::srs
