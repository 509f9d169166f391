#include "vocab/card_insert.h"

#include "db/card_uid.h"
#include "db/query.h"
#include "time/format.h"

namespace talmo::vocab {
namespace {

constexpr std::string_view kDeckIsBuiltin = "SELECT is_builtin FROM decks WHERE id = ?1";

// The creation time is bound rather than left to the column default so that it follows the
// injected clock; the stored form is the default's. The UID goes in with the row, so a word whose
// UID a built-in deck holds already (another case or form of it) is ignored like a duplicate.
constexpr std::string_view kInsertCard =
    "INSERT OR IGNORE INTO vocab_cards "
    "(word, meaning, example, deck_id, phon_br, phon_n_am, pos, created_at, uid, "
    "client_updated_at, sync_dirty, pinyin) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?8, ?10, ?11)";

constexpr std::string_view kInsertSchedule =
    "INSERT OR IGNORE INTO srs_state (card_id, due_date) VALUES (?1, ?2)";

// A word added again after its card was deleted brings that row back as a fresh card: the same row
// and UID, so the sync service pushes it as live again with a change time after the deletion, and
// the other devices take it back (the newer change wins); the old schedule is gone, so the card
// starts new. Its texts are the ones sent now, the learner's in a built-in deck too (marked, so a
// list upgrade keeps them); the word column's collation ignores ASCII case.
constexpr std::string_view kReviveCard =
    "UPDATE vocab_cards SET word = ?1, meaning = ?2, example = ?3, phon_br = ?4, phon_n_am = ?5, "
    "pos = ?6, created_at = ?7, client_updated_at = ?8, sync_dirty = 1, deleted_at = NULL, "
    "pinyin = ?10 WHERE deck_id = ?9 AND word = ?1 AND deleted_at IS NOT NULL RETURNING id";

// Runs `statement` once with `args` and makes it ready for the next run.
template <typename... Args>
Status run_once(db::Statement& statement, const Args&... args) {
  statement.reset();
  if (Status bound = statement.bind_all(args...); !bound) return bound;
  return statement.run();
}

}  // namespace

Result<bool> deck_is_builtin(db::Connection& connection, std::int64_t deck_id) {
  auto query = connection.prepare(kDeckIsBuiltin);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, deck_id); !bound) return bound.error();
  auto row = query->step();
  if (!row) return std::move(row).error();
  return *row && query->column_int64(0) != 0;
}

Result<std::optional<std::int64_t>> revive_deleted_card(db::Connection& connection,
                                                        std::int64_t deck_id, const NewCard& card,
                                                        TimePoint now) {
  const std::string created = format_timestamp(now);
  auto id = db::query_optional_integer(connection, kReviveCard, card.word, card.meaning,
                                       card.example, card.phon_br, card.phon_n_am, card.pos,
                                       created, format_timestamp_millis(now), deck_id, card.pinyin);
  if (!id || !*id) return id;
  if (Status scheduled = db::run_statement(connection, kInsertSchedule, **id, created);
      !scheduled) {
    return scheduled.error();
  }
  return id;
}

Result<CardInserter> CardInserter::prepare(db::Connection& connection) {
  auto card = connection.prepare(kInsertCard);
  if (!card) return std::move(card).error();
  auto schedule = connection.prepare(kInsertSchedule);
  if (!schedule) return std::move(schedule).error();
  return CardInserter(connection, std::move(card).value(), std::move(schedule).value());
}

Result<std::optional<std::int64_t>> CardInserter::insert(std::int64_t deck_id, bool deck_is_builtin,
                                                         const NewCard& card,
                                                         std::string_view now) {
  const std::string uid = db::derive_card_uid(deck_is_builtin, deck_id, card.word);
  if (Status inserted =
          run_once(card_, card.word, card.meaning, card.example, deck_id, card.phon_br,
                   card.phon_n_am, card.pos, now, uid, deck_is_builtin ? 0 : 1, card.pinyin);
      !inserted) {
    return inserted.error();
  }
  if (connection_->changes() == 0) return std::optional<std::int64_t>();
  const std::int64_t id = connection_->last_insert_rowid();
  if (Status scheduled = run_once(schedule_, id, now); !scheduled) return scheduled.error();
  return std::optional<std::int64_t>(id);
}

}  // namespace talmo::vocab
