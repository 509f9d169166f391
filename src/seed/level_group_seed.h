// Seeding a group of built-in decks found by level (the topic, TOEIC or HSK decks) from one list,
// once: only while none of the group's decks holds a card, deleted cards included.
//
// Thread rules: runs on the caller's connection during start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "seed/seed_card.h"

namespace talmo::seed {

// A card bound for the first deck of `deck_level`.
struct LevelledCard {
  std::string deck_level;
  SeedCard card;
};

// When no card stands in a deck whose level matches `level_like` (SQL LIKE, '\' escapes), reads
// the group's cards with `read_cards` and inserts them in order in one transaction, skipping cards
// whose level has no deck. Returns whether it seeded. Gives the reader's error (InvalidInput) or
// Database; a failure leaves the group's decks as they were.
Result<bool> seed_level_group_if_empty(
    db::Connection& connection, std::string_view level_like,
    const std::function<Result<std::vector<LevelledCard>>()>& read_cards);

// Returns a `read_cards` for the function above: parses `json` with `parse` (one of the list
// readers, given `failure_prefix`) and turns every entry into its card with `to_card`.
template <typename Parse, typename ToCard>
std::function<Result<std::vector<LevelledCard>>()> list_reader(std::string_view json,
                                                               std::string_view failure_prefix,
                                                               Parse parse, ToCard to_card) {
  return [=]() -> Result<std::vector<LevelledCard>> {
    auto entries = parse(json, failure_prefix);
    if (!entries) return std::move(entries).error();
    std::vector<LevelledCard> cards;
    cards.reserve(entries->size());
    for (auto& entry : *entries) cards.push_back(to_card(entry));
    return cards;
  };
}

}  // namespace talmo::seed
