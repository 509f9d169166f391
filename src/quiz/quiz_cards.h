// Cards picked outside a feeding session: the due list, one random due or active card for the pet
// to carry, whether a carried card's deck is still studied, and wrong answers for multiple choice.
// Read-only; each call borrows its own pooled connection. Thread-safe as the pool is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "host/json.h"
#include "time/clock.h"
#include "vocab/vocab_card.h"

namespace talmo::quiz {

// A wrong answer for a multiple-choice question.
struct DistractorItem {
  std::int64_t card_id = 0;
  std::string meaning;

  bool operator==(const DistractorItem&) const = default;
};

// {card_id, meaning}.
void to_json(Json& json, const DistractorItem& item);

// Returns at most 20 due cards of the active decks, earliest due first, mastered ones included
// with their mastered_at. Errors: InvalidInput for a row without id; Database.
Result<std::vector<vocab::VocabCard>> get_due_cards(db::DbPool& pool, const Clock& clock);

// Returns one random due, unmastered card of the active decks with a non-blank word and meaning
// (mastered_at always null), or nothing. Errors: as get_due_cards.
Result<std::optional<vocab::VocabCard>> get_random_due_card(db::DbPool& pool, const Clock& clock);

// As get_random_due_card, whatever the due date.
Result<std::optional<vocab::VocabCard>> get_random_active_card(db::DbPool& pool);

// Returns whether the card lies in an active, unarchived deck (enrolment, mastery and deletion
// are not consulted); false for an unknown id. Errors: Database.
Result<bool> is_card_active(db::DbPool& pool, std::int64_t card_id);

// Returns at most `count` live cards other than `exclude_card_id` with their meanings, those of
// the excluded card's deck first, each group in random order; a count of 0 or less gives none.
// No two meanings of a question (the excluded card's and those returned) share a gloss
// (meanings_overlap), so fewer than `count` may come back.
// Errors: Database.
Result<std::vector<DistractorItem>> get_distractors(db::DbPool& pool, std::int64_t exclude_card_id,
                                                    std::int64_t count);

}  // namespace talmo::quiz
