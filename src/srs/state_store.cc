/*
 * Reads one card's scheduling row into an SrsStateRow and writes a stepped row back, each through
 * a single prepared statement keyed by card_id. Times are stored as text, so loading parses them
 * and writing formats them. A failure to prepare, bind or step is handed to the caller as it came.
 */
#include "srs/state_store.h"

#include <fmt/format.h>

#include "db/query.h"
#include "time/format.h"

namespace talmo::srs {
namespace {

// load_srs_state reads these columns by position, counted from 0, so a change of order here means
// renumbering its column calls: state is 7, last_review is 9.
constexpr std::string_view kSelectRow =
    "SELECT due_date, stability, difficulty, elapsed_days, scheduled_days, reps, lapses, state, "
    "learning_step, last_review FROM srs_state WHERE card_id = ?1";

// The placeholders follow the argument order of bind_all in apply_review, with card_id last as
// ?11; both must change together.
constexpr std::string_view kUpdateRow =
    "UPDATE srs_state SET state = ?1, learning_step = ?2, due_date = ?3, stability = ?4, "
    "difficulty = ?5, elapsed_days = ?6, scheduled_days = ?7, reps = ?8, lapses = ?9, "
    "last_review = ?10 WHERE card_id = ?11";

}  // namespace

Result<SrsStateRow> load_srs_state(db::Connection& connection, std::int64_t card_id,
                                   TimePoint now) {
  Result<db::Statement> query = connection.prepare(kSelectRow);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(card_id); !bound) return std::move(bound).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  if (!*found) return AppError::session_item_unavailable();

  const std::string due_text = query->column_text(0);
  const std::optional<TimePoint> due = parse_stored_time(due_text);
  // A row without a readable due date is refused rather than guessed at, and the raw text goes
  // into the message.
  if (!due) {
    return AppError::invalid_input(
        fmt::format("corrupt due_date for card {}: {}", card_id, due_text));
  }
  const std::optional<std::string> last_review_text = query->column_optional_text(9);
  // NULL and unparsable text both end as an empty optional, which value_or turns into `now` below,
  // so a step taken at that same `now` counts 0 elapsed days.
  const std::optional<TimePoint> last_review =
      last_review_text ? parse_stored_time(*last_review_text) : std::nullopt;
  return SrsStateRow{
      .state = query->column_int64(7),
      .learning_step = query->column_int64(8),
      .stability = query->column_double(1),
      .difficulty = query->column_double(2),
      .elapsed_days = query->column_int64(3),
      .scheduled_days = query->column_int64(4),
      .reps = query->column_int64(5),
      .lapses = query->column_int64(6),
      .due = *due,
      .last_review = last_review.value_or(now),
  };
}

Status apply_review(db::Connection& connection, std::int64_t card_id, const SrsStepResult& result) {
  Result<db::Statement> update = connection.prepare(kUpdateRow);
  if (!update) return std::move(update).error();
  const SrsStateRow& row = result.row;
  if (Status bound =
          update->bind_all(row.state, row.learning_step, format_timestamp(row.due), row.stability,
                           row.difficulty, row.elapsed_days, row.scheduled_days, row.reps,
                           row.lapses, format_timestamp(row.last_review), card_id);
      !bound) {
    return bound;
  }
  return update->run();
}

}  // namespace talmo::srs
