// The deck activation rule: switching a deck on switches off the decks it may not be studied
// with (the other language; in English the CEFR decks and the starter deck exclude each other, in
// Chinese the HSK decks and the Chinese starter deck). Used by "set_deck_active", "create_deck"
// and the starter decks. Thread-safe; concurrent calls are serialised by the database.
#pragma once

#include <cstdint>

#include "db/pool.h"
#include "error/result.h"

namespace talmo::decks {

// Sets deck `deck_id` on or off; when on, first switches off the decks it excludes. One
// transaction: either every change is made or none. Gives InvalidInput "Deck <id> not found" when
// there is no such deck (on or off alike), Database otherwise. Looks at neither is_builtin nor
// is_archived.
Status apply_deck_activation_rule(db::DbPool& pool, std::int64_t deck_id, bool active);

}  // namespace talmo::decks
