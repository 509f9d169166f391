// The deck commands: "list_decks", "create_deck", "delete_deck", "set_deck_active" and
// "assign_card_to_deck". Thread-safe: each call borrows its own connections from the pool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/pool.h"
#include "decks/deck_info.h"
#include "error/result.h"

namespace talmo::decks {

// "list_decks": returns every deck that is not archived, built-in decks first, each part in id
// order, with its live-card and learned-card counts. Gives Database. Reads only.
Result<std::vector<DeckInfo>> list_decks(db::DbPool& pool);

// "create_deck": adds a user deck (level "custom") named `name` in NFC and trimmed (names may
// repeat) and switches it on through the activation rule. Returns the new deck. Gives InvalidInput
// for a name that is empty or longer than kMaxDeckNameChars (nothing written), Database or the
// rule's errors; the insert commits first, so when the rule fails the deck stays, inactive.
Result<DeckInfo> create_deck(db::DbPool& pool, const std::string& name);

// "delete_deck": archives a user deck and switches it off; its cards and history stay. Gives
// InvalidInput "Cannot delete built-in deck or deck not found" for a built-in or unknown deck, and
// Database.
Status delete_deck(db::DbPool& pool, std::int64_t deck_id);

// "set_deck_active": apply_deck_activation_rule(deck_id, active).
Status set_deck_active(db::DbPool& pool, std::int64_t deck_id, bool active);

// "assign_card_to_deck": moves the card to the deck; neither id is looked up, so an unknown card
// changes nothing. The move is not marked for upload. Gives Database, e.g. when the deck already
// holds the card's word.
Status assign_card_to_deck(db::DbPool& pool, std::int64_t card_id, std::int64_t deck_id);

}  // namespace talmo::decks
