/*
 * Looks for scheduling rows whose stability, difficulty or due date may be out of form, and
 * rewrites the ones that really are. A broad SQL filter picks candidates, then the range functions
 * and the time parser decide on each one in C++, so a row may be picked and still be left as it
 * is. Reading, judging and writing share one transaction.
 */
#include "srs/stored_figures.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/query.h"
#include "logging/logging.h"
#include "srs/fsrs.h"
#include "time/format.h"

namespace talmo::srs {
namespace {

// Candidates only, so that a start reads no row of a sound table: any stability or difficulty
// outside the range or not stored as a number, any due date not in the form the program writes.
// The rows found are judged again by the rule itself.
constexpr std::string_view kCandidates =
    "SELECT card_id, state, stability, difficulty, due_date, "
    "typeof(stability) = 'real' AND typeof(difficulty) = 'real' FROM srs_state "
    "WHERE (state != 0 AND (typeof(stability) != 'real' OR NOT stability BETWEEN ?1 AND ?2 "
    "OR typeof(difficulty) != 'real' OR NOT difficulty BETWEEN ?3 AND ?4)) "
    "OR due_date NOT GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]Z' "
    "OR julianday(due_date) IS NULL";

// Writes all three values at once, so a caller must pass the unchanged ones back as they were
// read.
constexpr std::string_view kMend =
    "UPDATE srs_state SET stability = ?2, difficulty = ?3, due_date = ?4 WHERE card_id = ?1";

// Holds is_new apart because a New card's figures are exempt from the range, while its due date is
// not. stored_as_numbers is false when either figure has another SQLite type than real.
struct StoredFigures {
  std::int64_t card_id;
  bool is_new;
  double stability;
  double difficulty;
  std::string due_date;
  bool stored_as_numbers;
};

// Copies the rows into a vector, so the SELECT is finished before the first UPDATE touches the
// same table.
Result<std::vector<StoredFigures>> candidates(db::Connection& connection) {
  auto query = connection.prepare(kCandidates);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(kMinStability, kMaxStability, kMinDifficulty, kMaxDifficulty);
      !bound) {
    return std::move(bound).error();
  }
  return db::collect_rows<StoredFigures>(*query, [](const db::Statement& row) {
    return StoredFigures{row.column_int64(0),  row.column_int64(1) == 0, row.column_double(2),
                         row.column_double(3), row.column_text(4),       row.column_int64(5) != 0};
  });
}

}  // namespace

Status mend_stored_figures(db::Connection& connection, TimePoint now) {
  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto rows = candidates(connection);
  if (!rows) return std::move(rows).error();
  auto mend = connection.prepare(kMend);
  if (!mend) return std::move(mend).error();
  std::int64_t mended = 0;
  for (const StoredFigures& row : *rows) {
    const double stability = row.is_new ? row.stability : stability_in_range(row.stability);
    const double difficulty = row.is_new ? row.difficulty : difficulty_in_range(row.difficulty);
    // Looser than the SQL pattern: '2026-06-01 00:00:00' is picked for its space and missing Z,
    // but it parses, so the row keeps it.
    const bool due_reads = parse_stored_time(row.due_date).has_value();
    // The type flag matters when the value read is already in range: text such as '4.5 days' can
    // read as 4.5, which the range leaves equal, and only the flag gets it rewritten as a number.
    if (stability == row.stability && difficulty == row.difficulty && due_reads &&
        (row.is_new || row.stored_as_numbers)) {
      continue;
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so this must
    // come before the bind in each round.
    mend->reset();
    Status written = mend->bind_all(row.card_id, stability, difficulty,
                                    due_reads ? row.due_date : format_timestamp(now));
    if (written) written = mend->run();
    if (!written) return written;
    ++mended;
  }
  // The warning comes after the commit, so it counts only mends that were kept.
  if (Status committed = transaction->commit(); !committed) return committed;
  if (mended > 0) {
    logging::logger("talmo_lib::srs")
        ->warn("scheduling figures out of range mended on {} card(s)", mended);
  }
  return {};
}

}  // namespace talmo::srs
