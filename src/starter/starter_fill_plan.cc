/*
 * Holds the refill plans as constant tables and answers two questions from them: which sources one
 * language and level use, and which source levels a starter deck can draw on at all. Results hold
 * views into these tables, which last as long as the program, so callers need not keep their
 * arguments alive.
 */
#include "starter/starter_fill_plan.h"

#include <algorithm>
#include <array>
#include <string>

namespace talmo::starter {
namespace {

// Each English plan adds up to 300 words, here 210 + 60 + 30; a harder level shifts the shares and
// not the total.
constexpr std::array<PlanSource, 3> kEnglishBeginner{{{"A1", 210}, {"A2", 60}, {"B1", 30}}};
constexpr std::array<PlanSource, 4> kEnglishIntermediate{
    {{"A1", 90}, {"A2", 90}, {"B1", 75}, {"B2", 45}}};
constexpr std::array<PlanSource, 4> kEnglishAdvanced{
    {{"A2", 30}, {"B1", 90}, {"B2", 105}, {"C1", 75}}};
// The Chinese plans add up to 50 words each, here 40 + 8 + 2.
constexpr std::array<PlanSource, 3> kChineseBeginner{
    {{"chinese_hsk1", 40}, {"chinese_hsk2", 8}, {"chinese_hsk3", 2}}};
constexpr std::array<PlanSource, 3> kChineseIntermediate{
    {{"chinese_hsk1", 15}, {"chinese_hsk2", 20}, {"chinese_hsk3", 15}}};
constexpr std::array<PlanSource, 3> kChineseAdvanced{
    {{"chinese_hsk1", 5}, {"chinese_hsk2", 15}, {"chinese_hsk3", 30}}};

// The spans only refer to the arrays above, which is why plans of three and four sources fit the
// same type.
struct LanguagePlans {
  std::string_view language;
  std::string_view target_level;
  std::span<const PlanSource> beginner, intermediate, advanced;
};

constexpr std::array<LanguagePlans, 2> kPlans{{
    {"en", "starter", kEnglishBeginner, kEnglishIntermediate, kEnglishAdvanced},
    {"zh", "chinese_starter", kChineseBeginner, kChineseIntermediate, kChineseAdvanced},
}};

}  // namespace

Result<StarterPlan> starter_fill_plan(std::string_view language, std::string_view level) {
  for (const LanguagePlans& plans : kPlans) {
    if (plans.language != language) continue;
    if (level == "beginner") return StarterPlan{plans.target_level, plans.beginner};
    if (level == "intermediate") return StarterPlan{plans.target_level, plans.intermediate};
    if (level == "advanced") return StarterPlan{plans.target_level, plans.advanced};
    // Returning inside the loop means that a bad level is reported only for a known language.
    return AppError::invalid_input("Unknown level: " + std::string(level));
  }
  return AppError::invalid_input("Unknown language: " + std::string(language));
}

// For "starter" the beginner plan gives A1, A2 and B1, the intermediate one adds B2 and the
// advanced one C1.
std::vector<std::string_view> starter_source_levels(std::string_view target_level) {
  std::vector<std::string_view> levels;
  for (const LanguagePlans& plans : kPlans) {
    if (plans.target_level != target_level) continue;
    for (const auto plan : {plans.beginner, plans.intermediate, plans.advanced}) {
      for (const PlanSource& source : plan) {
        // Keeps the first occurrence only, so the order is that of first use.
        if (std::find(levels.begin(), levels.end(), source.level) == levels.end()) {
          levels.push_back(source.level);
        }
      }
    }
  }
  return levels;
}

}  // namespace talmo::starter
