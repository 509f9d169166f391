// Start-up step 4: filling the six HSK decks from the HSK list once, and keeping the Chinese
// Starter deck supplied with the first 50 HSK 1 words at every start.
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include <string_view>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "seed/level_group_seed.h"

namespace talmo::seed {

// The HSK list's cards as seeding writes them (a word's readings in one level joined into one
// card), bound for "chinese_<level>". Gives InvalidInput "Failed to parse chinese_hsk JSON: ...".
Result<std::vector<LevelledCard>> read_hsk_cards(std::string_view chinese_json);

// While no card stands in a deck of level "chinese_hsk...", seeds those decks from `chinese_json`
// in one transaction, a word's readings in one level joined into one card (hsk_readings.h), and
// then marks the Chinese example refresh done (the new cards carry the current examples). Then
// copies the first 50 cards of the "chinese_hsk1" decks by id (deleted ones included, blank words
// skipped) into the lowest-id "chinese_starter" deck as live cards, ignoring words it holds. Gives
// InvalidInput "Failed to parse chinese_hsk JSON: ..." or Database.
Status seed_chinese_if_empty(db::Connection& connection, std::string_view chinese_json);

}  // namespace talmo::seed
