// The start-up repair of scheduling rows stored out of range (by an earlier program, a sync or a
// hand-edited file): the figures the statistics read and the due date study needs are mended
// before anything reads them, by the scheduler's own rule (fsrs.h).
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include "db/sqlite.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::srs {

// In one transaction: every card past its first review (state not New) takes
// stability_in_range and difficulty_in_range of what it holds (text reads as 0), and every card
// whose due date does not read (parse_stored_time) is due at `now`. A New card's figures are its
// defaults, which no step reads, and stay. Logs how many rows it mended. Gives Database.
Status mend_stored_figures(db::Connection& connection, TimePoint now);

}  // namespace talmo::srs
