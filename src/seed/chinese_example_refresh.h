// Start-up step 5: a one-shot copy of the HSK list's example sentences onto Chinese cards seeded by
// an earlier version, run while `chinese_example_refresh.done` is 0.
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::seed {

// When the refresh row says 0, in one transaction: gives every card of each entry's HSK deck with
// the entry's word the entry's example (none clears it), gives Chinese Starter cards the example
// of their first HSK 1 twin, re-takes the example snapshots of every feeding-session item of a
// Chinese card, and sets the row to 1. Gives InvalidInput "Failed to parse HSK bundle: ..." or
// Database; a failure leaves the row at 0 for the next start.
Status refresh_chinese_examples(db::Connection& connection, std::string_view chinese_json);

}  // namespace talmo::seed
