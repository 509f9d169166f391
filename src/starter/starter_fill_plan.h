// What the starter deck of each language is refilled with for each self-assessed level: source
// levels in order, each with how many of its first words (by word) it gives. Pure data;
// thread-safe.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "error/result.h"

namespace talmo::starter {

struct PlanSource {
  std::string_view level;  // a deck level, e.g. "A1" or "chinese_hsk2"
  int count;
};

struct StarterPlan {
  std::string_view target_level;  // "starter" (English) or "chinese_starter" (Chinese)
  std::span<const PlanSource> sources;
};

// Returns the plan of `language` ("en" or "zh") and `level` ("beginner", "intermediate" or
// "advanced"), both matched exactly. Gives InvalidInput "Unknown language: <language>", checked
// first, or "Unknown level: <level>".
Result<StarterPlan> starter_fill_plan(std::string_view language, std::string_view level);

// Every level whose words a starter deck of `target_level` can hold, whatever level the learner
// chose (the start-up copy's level among them), in plan order; none for any other deck level.
std::vector<std::string_view> starter_source_levels(std::string_view target_level);

}  // namespace talmo::starter
