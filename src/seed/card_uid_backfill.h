// Card UIDs for cards that have none: the start-up backfill (step 8), and the same assignment for
// the cards a command has just added to one deck.
//
// Thread rules: run on the caller's connection; backfill_card_uids during start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "db/pool.h"
#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::seed {

// Gives each card without a UID whose deck row exists (only those of `deck_id` when given) the
// UID that derive_card_uid makes from its deck's `is_builtin`, its deck id and its word (a renamed
// built-in card's first word, renamed_builtin_cards.h), and sets
// its `client_updated_at` to its `created_at` when empty; a card of a user deck is also marked for
// upload (`sync_dirty` 1), since it was never sent. A built-in card whose UID another card of its
// deck holds already gets derive_exact_word_card_uid instead. Runs inside the caller's
// transaction. Returns how many cards lacked a UID. Gives Database.
Result<std::size_t> store_missing_card_uids(db::Connection& connection,
                                            std::optional<std::int64_t> deck_id);

// Step 8: store_missing_card_uids for every deck in one transaction, then a warning (target
// "talmo_lib::sync::backfill") when cards are left without a UID. Never fails: a failure (no
// connection included) rolls back, is logged (target "talmo_lib::db") and is retried at the next
// start.
void backfill_card_uids(db::DbPool& pool);

}  // namespace talmo::seed
