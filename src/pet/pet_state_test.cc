/*
 * Checks the exact JSON text of the two payloads, the word for each reason and the new-card quota
 * at its edges. The JSON tests compare the whole dumped string, so a moved key or a null left out
 * fails them. The quota test runs a table of stored counts and caps against one fixed day.
 */
#include "pet/pet_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmo::pet {
namespace {

TEST(PetStateJson, KeepsTheFieldOrderAndNulls) {
  PetState state{.hunger_level = 80.5,
                 .exp = 12,
                 .level = 3,
                 .position_x = -20,
                 .position_y = 700,
                 .is_paused = true,
                 .no_card_reason = std::nullopt};
  EXPECT_EQ(Json(state).dump(),
            R"({"hunger_level":80.5,"exp":12,"level":3,"position_x":-20,"position_y":700,)"
            R"("is_paused":true,"no_card_reason":null})");
  // The same state now carries a reason, which must come out as its text and not as the enum's
  // number.
  state.no_card_reason = NoCardReason::kCapExhausted;
  EXPECT_EQ(Json(state)["no_card_reason"], "cap_exhausted");
}

TEST(DueCardReadyJson, KeepsTheFieldOrderAndNulls) {
  EXPECT_EQ(
      Json(DueCardReadyPayload{.has_due = true, .no_card_reason = {}, .next_due_at = {}}).dump(),
      R"({"has_due":true,"no_card_reason":null,"next_due_at":null})");
  EXPECT_EQ(
      Json(DueCardReadyPayload{.has_due = false,
                               .no_card_reason = NoCardReason::kScheduled,
                               .next_due_at = "2025-03-07T10:00:00Z"})
          .dump(),
      R"({"has_due":false,"no_card_reason":"scheduled","next_due_at":"2025-03-07T10:00:00Z"})");
}

TEST(NoCardReasonText, NamesEveryReason) {
  EXPECT_EQ(to_string(NoCardReason::kCapExhausted), "cap_exhausted");
  EXPECT_EQ(to_string(NoCardReason::kAllMastered), "all_mastered");
  EXPECT_EQ(to_string(NoCardReason::kEmptyVocab), "empty_vocab");
  EXPECT_EQ(to_string(NoCardReason::kScheduled), "scheduled");
}

TEST(NewCardQuota, CountsOnlyTodaysCardsAgainstTheClampedCap) {
  struct Row {
    std::string name;
    std::string date;
    std::int64_t today_count;
    std::int64_t cap;
    bool exhausted;
  };
  // The rows sit on both sides of each limit: 4 and 5 against a cap of 5, 29 and 30 against a cap
  // of 45 that is clamped to 30. The 99 cards dated the day before must not count at all.
  const std::vector<Row> rows = {
      {"below the cap", "2025-03-07", 4, 5, false},
      {"at the cap", "2025-03-07", 5, 5, true},
      {"yesterday far above the cap", "2025-03-06", 99, 5, false},
      {"cap 0 counts as 1", "2025-03-07", 1, 0, true},
      {"cap 0 with nothing started", "2025-03-07", 0, 0, false},
      {"cap 45 counts as 30", "2025-03-07", 30, 45, true},
      {"cap 45 below 30", "2025-03-07", 29, 45, false},
  };
  for (const Row& row : rows) {
    // Adds the row's name to a failure message, since all rows share one expectation.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(new_card_quota_exhausted(row.date, row.today_count, row.cap, "2025-03-07"),
              row.exhausted);
  }
}

}  // namespace
}  // namespace talmo::pet
