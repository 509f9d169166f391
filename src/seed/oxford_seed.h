// Start-up step 1: filling the five CEFR decks from the CEFR list once, and keeping the English
// Starter deck supplied with the first 300 A1 words at every start.
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "seed/level_group_seed.h"
#include "time/clock.h"

namespace talmo::seed {

// The deck of a CEFR entry: "A1" 1, "A2" 2, "B1" 3, "B2" 4, "C1" 5 (any letter case), anything
// else 6 ("My Words").
std::int64_t oxford_deck_id(std::string_view cefr);

// The CEFR list's cards as seeding writes them, each bound for the deck of its level in upper case
// ("A1" .. "C1"; any other value names no built-in deck). Gives InvalidInput "Failed to parse
// oxford JSON: ...".
Result<std::vector<LevelledCard>> read_cefr_cards(std::string_view oxford_json);

// While no card stands in a CEFR deck (deleted ones included), seeds them from `oxford_json` in
// one transaction that also switches the five CEFR decks off. An entry whose word its deck already
// holds fills the missing phonetics and part of speech of every card with that word instead,
// keeping values a card has and marking changed user cards for upload at `clock`'s time. Then, at
// every start, copies the first 300 A1 cards by word (blank words or meanings skipped) into the
// lowest-id "starter" deck, ignoring words it holds, and gives Starter cards missing phonetics
// those of their A1 twin. Gives InvalidInput "Failed to parse oxford JSON: ..." or Database.
Status seed_oxford_if_empty(db::Connection& connection, std::string_view oxford_json,
                            const Clock& clock);

}  // namespace talmo::seed
