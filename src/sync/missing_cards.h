// Built-in cards that events name and this device lacks. A starter deck holds copies of level
// decks' words that depend on the learner's choice in the wizard, so another device's starter card
// may have no twin here; its uid is derived from the starter deck and the word, so the word can be
// found again among the levels that deck copies from, and the card made here as that device made
// it. Same thread rules as the connection passed in.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::sync {

// The name-based uids that the outbox's events name and no card here has (tombstones count as
// had). Errors: Database.
Result<std::set<std::string>> uids_of_missing_builtin_cards(db::Connection& connection);

// Makes, in one transaction, the starter card each of `card_uids` stands for when no card here
// has that uid: a copy of the level card it was copied from, in this device's starter deck, with
// the uid. A uid that no starter word yields, or whose word this device's starter deck already
// holds under another uid (logged), is left. Returns the uids of the cards made.
// Errors: Database (none made).
Result<std::vector<std::string>> bring_missing_builtin_cards(
    db::Connection& connection, const std::set<std::string>& card_uids);

}  // namespace talmo::sync
