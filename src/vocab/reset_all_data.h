// "reset_all_data": erases the learning progress on this device (scheduling rows, reviews,
// feeding sessions) and gives the pet a fresh start, keeping cards, decks, the pet's place and
// new-card cap, achievements and everything of sync. Thread-safe.
#pragma once

#include "db/pool.h"
#include "error/result.h"

namespace talmo::vocab {

// Runs the erasure in one transaction. Gives Database, and then nothing is changed. A missing pet
// row is no failure.
Status reset_all_data(db::DbPool& pool);

}  // namespace talmo::vocab
