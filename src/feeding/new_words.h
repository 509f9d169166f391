// New words: offering cards that are not enrolled yet, enrolling the ones the user keeps, turning
// them into a feeding session at once, and today's new-card count against the cap. Thread-safe as
// the pool is: each call borrows its own connection.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "feeding/session_records.h"
#include "host/json.h"
#include "time/clock.h"

namespace talmo::feeding {

// One offered card.
struct UnlearnedCardPreview {
  std::int64_t card_id = 0;
  std::string word;
  std::string meaning;
  std::optional<std::string> example;
  std::int64_t deck_id = 0;
  std::optional<std::string> pinyin;  // tone-marked, for Chinese cards

  bool operator==(const UnlearnedCardPreview&) const = default;
};

// {card_id, word, meaning, example, deck_id, pinyin} in that order.
void to_json(Json& json, const UnlearnedCardPreview& card);

// Returns at most `count` random live cards of the active decks that have no scheduling row,
// none of `exclude_ids`; a count of 0 or less gives none. Errors: Database. Reads only.
Result<std::vector<UnlearnedCardPreview>> get_unlearned_words(
    db::DbPool& pool, std::int64_t count, const std::vector<std::int64_t>& exclude_ids);

// Makes each card, in order, a New card at the first learning step, unmastered and due now,
// keeping the FSRS fields of an existing row; a card that was mastered also gets its "unmaster"
// event. Each card commits on its own, so the cards before a failure stay enrolled. The new-card
// quota is not touched. Errors: CardNotFound for an unknown or deleted card; Database.
Status enroll_words_for_learning(db::DbPool& pool, const Clock& clock,
                                 const std::vector<std::int64_t>& card_ids);

// Builds a "due_review" session with source "new_word" of the listed cards that are enrolled, in
// order (others skipped silently), without consulting the quota; sweeps stale sessions first.
// Errors: Database (also a card listed twice); nothing is written then.
Result<FeedingSessionResponse> build_new_word_session(db::DbPool& pool, const Clock& clock,
                                                      const std::vector<std::int64_t>& card_ids);

// Returns [today's new-card count (0 unless the stored day is today, UTC), the stored cap as it
// is]. Errors: Database, also without the pet row. Reads only.
Result<std::array<std::int64_t, 2>> get_new_word_prompt_info(db::DbPool& pool, const Clock& clock);

}  // namespace talmo::feeding
