// The starter-deck commands: "generate_starter_deck" switches a language's starter deck on and
// refills it for the learner's level; "migrate_starter_to_a1" moves the English starter deck's
// cards into the A1 deck. Thread-safe: each call borrows its own connections from the pool.
#pragma once

#include <string_view>

#include "db/pool.h"
#include "error/result.h"

namespace talmo::starter {

// Checks `language` and `level` (starter_fill_plan.h), finds the lowest-id deck of the plan's
// target level, switches it on through the deck activation rule (its own transaction), then in one
// transaction removes the deck's cards that were never studied (no scheduling row and no review
// history) and adds each source level's first words by word (blank words skipped; words the deck
// holds are skipped and not made up for), each new card with its card UID at once.
// Gives InvalidInput from the plan, "Starter deck '<target level>' not found" (nothing changed),
// the activation rule's errors, or Database (the fill rolled back; the deck stays on).
Status generate_starter_deck(db::DbPool& pool, std::string_view language, std::string_view level);

// Moves every card of the highest-id "starter" deck whose word the lowest-id "A1" deck does not
// hold into that A1 deck, keeping ids, scheduling rows and history; sync columns stay. Does nothing
// without a starter deck. Gives InvalidInput "A1 deck not found" (nothing changed) or Database.
Status migrate_starter_to_a1(db::DbPool& pool);

}  // namespace talmo::starter
