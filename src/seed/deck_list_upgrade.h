// Start-up step before the seeders: bringing the built-in decks of an install seeded from earlier
// lists to the lists built into the program, once per list version. The version applied is kept
// in the database's user_version.
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include "db/sqlite.h"
#include "decks_data/embedded_lists.h"
#include "error/result.h"

namespace talmo::seed {

// When the database's user_version is not `lists.version`: for every group of built-in decks that
// already holds cards (a group still empty is left to its seeder), adds the cards of `lists` that
// their deck lacks (word compared as the deck compares it) and gives every other card of the list
// the list's content, except cards the learner edited or deleted (`sync_dirty` 1). A card the
// lists renamed (renamed_builtin_cards.h) is the deck's card under its first word, renamed in
// place, unless the learner edited or deleted it; the new word is then not added. A Starter card
// takes its A1 twin's content and an HSK Starter card its HSK 1 twin's. Ids, UIDs, scheduling,
// reviews and the sync columns stay: built-in cards are never uploaded. Everything, the version
// included, is written in one transaction. Gives the list readers' InvalidInput or Database, and
// then changes nothing.
Status upgrade_builtin_decks(db::Connection& connection, const decks_data::DeckListTexts& lists);

}  // namespace talmo::seed
