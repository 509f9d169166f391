// Start-up step 6: fills missing phonetic transcriptions from the CEFR list, on databases where a
// CEFR card has none.
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::seed {

// When a card of a CEFR deck has a NULL or empty `phon_br`: in one transaction, every card (any
// deck) with the word of a CEFR entry takes the entry's transcriptions where its own are NULL or
// empty, keeping those it has; a changed card of a user deck is marked for upload at `clock`'s
// time. Gives InvalidInput "Failed to parse oxford JSON: ..." or Database.
Status repair_cefr_phonetics(db::Connection& connection, std::string_view oxford_json,
                             const Clock& clock);

}  // namespace talmo::seed
