// Start-up step 7: on a database where no card has a Vietnamese example translation, gives the
// built-in cards the examples and translations of the CEFR and topic lists.
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::seed {

// When no card has an `example_vi`: in one transaction, each card of a built-in deck takes the
// `example` and `example_vi` (none writes NULL) of its own list entry: the CEFR entry of its
// word and level (the Starter deck's copies that of A1) or the topic entry of its word and topic,
// provided its own example is NULL or one that the lists give for the word. Cards of user decks and
// examples the user wrote are left alone. Gives InvalidInput "Failed to parse oxford JSON: ..." or
// "Failed to parse topic_decks JSON: ...", or Database.
Status backfill_example_vi(db::Connection& connection, std::string_view oxford_json,
                           std::string_view topic_json);

}  // namespace talmo::seed
