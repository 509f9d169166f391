// Reading VocabCard records from the database: the shared column list of "list_all_vocab" and of
// the read-back of "add_vocab". Thread rules: those of the connection used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "vocab/vocab_card.h"

namespace talmo::vocab {

// Reads a VocabCard from columns 0..17 in the record's field order. Gives InvalidInput "vocab row
// is missing card id" when the id is NULL.
Result<VocabCard> card_from_row(const db::Statement& row);

// Returns every live card (deleted ones left out), ordered by word without ASCII letter case.
// Gives Database, or InvalidInput "vocab row is missing card id" for a row without id. Reads only.
Result<std::vector<VocabCard>> read_live_cards(db::Connection& connection);

// As read_live_cards, for the cards of deck `deck_id` only.
Result<std::vector<VocabCard>> read_live_deck_cards(db::Connection& connection,
                                                    std::int64_t deck_id);

// Returns card `card_id` whether live or deleted. Gives CardNotFound when there is no such row,
// or Database. Reads only.
Result<VocabCard> read_card(db::Connection& connection, std::int64_t card_id);

}  // namespace talmo::vocab
