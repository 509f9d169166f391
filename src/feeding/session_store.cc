/*
 * Stores feeding sessions and their items, and reads back the items still open. Creation freezes
 * each card's texts and counters into its item; later checks compare those snapshots with the live
 * vocabulary row to tell whether a question is current, changed or gone. The functions work on the
 * caller's connection and open no transaction, so a caller that needs several steps to succeed or
 * fail together must provide one.
 */
#include "feeding/session_store.h"

#include "db/card_uid.h"
#include "db/query.h"
#include "time/format.h"

namespace talmo::feeding {
namespace {

// Completed sessions and those already expired are skipped, so an earlier expired_at is not
// overwritten. A session whose expires_at equals the current time is expired too.
constexpr std::string_view kExpireStale =
    "UPDATE feeding_sessions SET expired_at = ?1\n"
    "WHERE completed_at IS NULL AND expired_at IS NULL AND expires_at <= ?1";

constexpr std::string_view kInsertSession =
    "INSERT INTO feeding_sessions (id, session_type, created_at, expires_at, source)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5)";

constexpr std::string_view kInsertItem =
    "INSERT INTO feeding_session_items (session_id, card_id, position, front_snapshot,\n"
    "back_snapshot, example_snapshot, example_vi_snapshot, due_date_snapshot, reps_snapshot,\n"
    "lapses_snapshot) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";

// Texts and counters come from the snapshots, phonetics and media from the live card. The inner
// join drops an item whose vocabulary row no longer exists.
constexpr std::string_view kOpenItems =
    "SELECT i.id, i.card_id, i.front_snapshot, i.back_snapshot, i.example_snapshot,\n"
    "i.example_vi_snapshot, i.due_date_snapshot, i.reps_snapshot, i.lapses_snapshot,\n"
    "v.phon_br, v.phon_n_am, v.pos, v.uk_audio, v.us_audio, v.image, v.pinyin, v.tone_marks\n"
    "FROM feeding_session_items i\n"
    "JOIN vocab_cards v ON v.id = i.card_id\n"
    "WHERE i.session_id = ?1 AND i.submitted_at IS NULL\n"
    "ORDER BY i.position ASC";

// The word column ignores ASCII case; a question about "Harbour" is not one about "harbour".
#define TALMO_CARD_GONE "(v.id IS NULL OR v.deleted_at IS NOT NULL)"
// The explicit COLLATE takes precedence over the column's own collation. Only word and meaning are
// compared, so an edited example does not make an item outdated.
#define TALMO_CARD_CHANGED \
  "(v.word <> i.front_snapshot COLLATE BINARY OR v.meaning <> i.back_snapshot)"

// The left join keeps the item's row when its card has vanished, so a missing card can be told
// from a missing item. The second column is NULL in that case and means something only when the
// first is 0.
constexpr std::string_view kItemCard =
    "SELECT " TALMO_CARD_GONE ", " TALMO_CARD_CHANGED
    "\nFROM feeding_session_items i LEFT JOIN vocab_cards v ON v.id = i.card_id WHERE i.id = ?1";

// For a vanished card the comparison yields NULL, but the first condition is true and NULL does
// not undo it in an OR. Answered items are ignored, so editing their cards does not outdate the
// session.
constexpr std::string_view kHasOutdatedItem =
    "SELECT EXISTS(SELECT 1 FROM feeding_session_items i\n"
    "LEFT JOIN vocab_cards v ON v.id = i.card_id\n"
    "WHERE i.session_id = ?1 AND i.submitted_at IS NULL\n"
    "AND (" TALMO_CARD_GONE " OR " TALMO_CARD_CHANGED "))";

#undef TALMO_CARD_CHANGED
#undef TALMO_CARD_GONE

// Reads by column number; the indexes must follow the select list of kOpenItems.
Result<FeedingCardPreview> preview_from_row(const db::Statement& row) {
  const std::optional<std::int64_t> id = row.column_optional_int64(0);
  if (!id) return AppError::invalid_session_state("session item row is missing id");
  return FeedingCardPreview{.session_item_id = *id,
                            .card_id = row.column_int64(1),
                            .word = row.column_text(2),
                            .meaning = row.column_text(3),
                            .example = row.column_optional_text(4),
                            .example_vi = row.column_optional_text(5),
                            .due_date = row.column_text(6),
                            .reps = row.column_int64(7),
                            .lapses = row.column_int64(8),
                            .phon_br = row.column_optional_text(9),
                            .phon_n_am = row.column_optional_text(10),
                            .pos = row.column_optional_text(11),
                            .uk_audio = row.column_optional_text(12),
                            .us_audio = row.column_optional_text(13),
                            .image = row.column_optional_text(14),
                            .pinyin = row.column_optional_text(15),
                            .tone_marks = row.column_optional_text(16)};
}

}  // namespace

// The caller's query must select id, word, meaning, example, example_vi, due_date, reps and lapses
// in exactly this order.
SessionCardRow session_card_from_row(const db::Statement& row) {
  return SessionCardRow{.id = row.column_int64(0),
                        .word = row.column_text(1),
                        .meaning = row.column_text(2),
                        .example = row.column_optional_text(3),
                        .example_vi = row.column_optional_text(4),
                        .due_date = row.column_text(5),
                        .reps = row.column_int64(6),
                        .lapses = row.column_int64(7)};
}

// SQLite compares the times as text, so now_text must have the same format as the stored
// expires_at.
Status expire_stale_sessions(db::Connection& connection, std::string_view now_text) {
  return db::run_statement(connection, kExpireStale, now_text);
}

// Inserts the session first, then its items, and returns the new id. If an item fails, the rows
// already inserted stay unless the caller rolls back. Empty rows give a session without items.
Result<std::string> create_feeding_session(db::Connection& connection, TimePoint now,
                                           const std::vector<SessionCardRow>& rows,
                                           std::string_view session_type, std::string_view source) {
  std::string id = db::random_uuid();
  if (Status inserted =
          db::run_statement(connection, kInsertSession, id, session_type, format_timestamp(now),
                            format_timestamp(now + kSessionLifetime), source);
      !inserted) {
    return std::move(inserted).error();
  }
  std::int64_t position = 0;
  for (const SessionCardRow& row : rows) {
    // Positions count up from 0 in the order of rows, which is the order load_session_items
    // returns.
    if (Status item = db::run_statement(connection, kInsertItem, id, row.id, position++, row.word,
                                        row.meaning, row.example, row.example_vi, row.due_date,
                                        row.reps, row.lapses);
        !item) {
      return std::move(item).error();
    }
  }
  return id;
}

Result<ItemCard> item_card(db::Connection& connection, std::int64_t item_id) {
  Result<db::Statement> query = connection.prepare(kItemCard);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, item_id); !bound) return std::move(bound).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  if (!*found) return AppError::session_item_not_found(item_id);
  // Has to come before the change test: a soft-deleted card whose text was also edited is reported
  // as gone, not changed.
  if (query->column_int64(0) != 0) return ItemCard::kGone;
  return query->column_int64(1) != 0 ? ItemCard::kChanged : ItemCard::kCurrent;
}

// One such open item is enough; a session with no open items gives false.
Result<bool> has_outdated_item(db::Connection& connection, std::string_view session_id) {
  Result<std::int64_t> found = db::query_integer(connection, kHasOutdatedItem, session_id);
  if (!found) return std::move(found).error();
  return *found != 0;
}

// Returns the unanswered items by position, or an empty vector when there are none. One row
// without an id makes the whole load fail.
Result<std::vector<FeedingCardPreview>> load_session_items(db::Connection& connection,
                                                           std::string_view session_id) {
  Result<db::Statement> query = connection.prepare(kOpenItems);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, session_id); !bound) return std::move(bound).error();
  return db::collect_rows<FeedingCardPreview>(*query, preview_from_row);
}

}  // namespace talmo::feeding
