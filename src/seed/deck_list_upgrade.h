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

// When the database's user_version is not `lists.version` and the file passes its quick check (a
// damaged file is not written; the upgrade waits for a sound one): for every group of built-in
// decks that already holds cards (a group still empty is left to its seeder), adds the cards of
// `lists` that their deck never held and gives the others the list's content. A card is known by
// its UID, derived from its deck and the word it was first seeded under, wherever the learner
// moved it; one the learner moved, edited, deleted or added again (`sync_dirty` 1) stays theirs.
// A card the lists renamed (renamed_builtin_cards.h) takes its new word in place. A Starter card
// takes its A1 twin's content and an HSK Starter card its HSK 1 twin's. Ids, UIDs, scheduling,
// reviews and the sync columns stay: built-in cards are never uploaded. Every card leaves with a
// UID. Everything, the version included, is written in one transaction. Gives the list readers'
// InvalidInput or Database, and then changes nothing.
Status upgrade_builtin_decks(db::Connection& connection, const decks_data::DeckListTexts& lists);

}  // namespace talmo::seed
