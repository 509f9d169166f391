#include "sync/cards.h"

#include <string_view>

#include "db/query.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kSelectDirty =
    "SELECT v.id, v.uid, v.word, v.meaning, v.example, v.pos, v.pinyin, v.tone_marks, "
    "v.example_vi, v.deleted_at, v.client_updated_at, d.level "
    "FROM vocab_cards v JOIN decks d ON d.id = v.deck_id "
    "WHERE v.sync_dirty = 1 AND d.is_builtin = 0 "
    "AND v.uid IS NOT NULL AND v.client_updated_at IS NOT NULL "
    "ORDER BY v.id ASC LIMIT ?1";
constexpr std::string_view kClearMark =
    "UPDATE vocab_cards SET sync_dirty = 0 WHERE id = ?1 AND client_updated_at = ?2";

constexpr std::string_view kSelectLive = "SELECT id, deleted_at FROM vocab_cards WHERE uid = ?1";
constexpr std::string_view kSelectByUid =
    "SELECT v.id, v.client_updated_at, v.deleted_at, d.is_builtin FROM vocab_cards v "
    "LEFT JOIN decks d ON d.id = v.deck_id WHERE v.uid = ?1";
constexpr std::string_view kTombstone =
    "UPDATE vocab_cards SET deleted_at = ?1, client_updated_at = ?2 WHERE id = ?3";
constexpr std::string_view kDropSchedule = "DELETE FROM srs_state WHERE card_id = ?1";
constexpr std::string_view kUpdateContent =
    "UPDATE vocab_cards SET word = ?1, meaning = ?2, example = ?3, pos = ?4, "
    "pinyin = ?5, tone_marks = ?6, example_vi = ?7, deleted_at = NULL, "
    "client_updated_at = ?8 WHERE id = ?9";
constexpr std::string_view kEnrol = "INSERT OR IGNORE INTO srs_state (card_id) VALUES (?1)";
constexpr std::string_view kWordTaken =
    "SELECT COUNT(*) FROM vocab_cards WHERE deck_id = ?1 AND word = ?2";
constexpr std::string_view kInsertCard =
    "INSERT INTO vocab_cards (word, meaning, example, pos, pinyin, tone_marks, "
    "example_vi, deck_id, uid, client_updated_at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";

std::string language_of_level(std::string_view level) {
  return level.starts_with("chinese_") ? "zh" : "en";
}

struct LocalCard {
  std::int64_t id = 0;
  std::optional<std::string> client_updated_at;
  bool deleted = false;
  bool builtin = false;
};

Result<std::optional<LocalCard>> find_card(db::Connection& connection, const std::string& uid) {
  Result<db::Statement> query = connection.prepare(kSelectByUid);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(uid); !bound) return std::move(bound).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  if (!*found) return std::optional<LocalCard>();
  return std::optional<LocalCard>(LocalCard{.id = query->column_int64(0),
                                            .client_updated_at = query->column_optional_text(1),
                                            .deleted = !query->is_null(2),
                                            .builtin = query->column_int64(3) != 0});
}

Result<MergeEffect> merge_into_existing(db::Connection& connection, const LocalCard& local,
                                        const PulledCard& card) {
  // Only cards of the learner's own decks are ever pushed, so a pulled version of a built-in
  // card is another account's uid, not an edit of this one.
  if (local.builtin) return MergeEffect::kBuiltIn;
  if (local.client_updated_at && *local.client_updated_at >= card.client_updated_at) {
    return MergeEffect::kKept;
  }
  if (card.deleted_at) {
    if (Status s = db::run_statement(connection, kTombstone, card.deleted_at,
                                     card.client_updated_at, local.id);
        !s) {
      return std::move(s).error();
    }
    if (Status s = db::run_statement(connection, kDropSchedule, local.id); !s) {
      return std::move(s).error();
    }
    return local.deleted ? MergeEffect::kKept : MergeEffect::kDeleted;
  }
  if (Status s = db::run_statement(connection, kUpdateContent, card.word, card.meaning,
                                   card.example, card.pos, card.pinyin, card.tone_marks,
                                   card.example_vi, card.client_updated_at, local.id);
      !s) {
    return std::move(s).error();
  }
  if (Status s = db::run_statement(connection, kEnrol, local.id); !s) return std::move(s).error();
  return local.deleted ? MergeEffect::kRevived : MergeEffect::kUpdated;
}

Result<MergeEffect> insert_new(db::Connection& connection, const PulledCard& card) {
  if (card.deleted_at) return MergeEffect::kKept;
  Result<std::int64_t> taken =
      db::query_integer(connection, kWordTaken, kPulledCardDeckId, card.word);
  if (!taken) return std::move(taken).error();
  if (*taken > 0) return MergeEffect::kWordConflict;
  if (Status s = db::run_statement(connection, kInsertCard, card.word, card.meaning, card.example,
                                   card.pos, card.pinyin, card.tone_marks, card.example_vi,
                                   kPulledCardDeckId, card.card_uid, card.client_updated_at);
      !s) {
    return std::move(s).error();
  }
  if (Status s = db::run_statement(connection, kEnrol, connection.last_insert_rowid()); !s) {
    return std::move(s).error();
  }
  return MergeEffect::kInserted;
}

}  // namespace

Result<std::optional<std::int64_t>> live_card_id(db::Connection& connection,
                                                 std::string_view card_uid) {
  Result<db::Statement> query = connection.prepare(kSelectLive);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(card_uid); !bound) return std::move(bound).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  if (!*found || !query->is_null(1)) return std::optional<std::int64_t>();
  return std::optional<std::int64_t>(query->column_int64(0));
}

Result<std::vector<DirtyCard>> read_dirty_cards(db::Connection& connection, std::int64_t limit) {
  Result<db::Statement> query = connection.prepare(kSelectDirty);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(limit); !bound) return std::move(bound).error();
  return db::collect_rows<DirtyCard>(*query, [](db::Statement& row) {
    return DirtyCard{.id = row.column_int64(0),
                     .card = {.card_uid = row.column_text(1),
                              .word = row.column_text(2),
                              .language = language_of_level(row.column_text(11)),
                              .meaning = row.column_text(3),
                              .example = row.column_optional_text(4),
                              .pos = row.column_optional_text(5),
                              .pinyin = row.column_optional_text(6),
                              .tone_marks = row.column_optional_text(7),
                              .example_vi = row.column_optional_text(8),
                              .deleted_at = row.column_optional_text(9),
                              .client_updated_at = row.column_text(10)}};
  });
}

Status clear_card_marks(db::Connection& connection, const std::vector<DirtyCard>& cards) {
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  for (const DirtyCard& dirty : cards) {
    if (Status cleared =
            db::run_statement(connection, kClearMark, dirty.id, dirty.card.client_updated_at);
        !cleared) {
      return cleared;
    }
  }
  return transaction->commit();
}

Result<MergeEffect> merge_pulled_card(db::Connection& connection, const PulledCard& card) {
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  Result<std::optional<LocalCard>> local = find_card(connection, card.card_uid);
  if (!local) return std::move(local).error();
  Result<MergeEffect> effect =
      *local ? merge_into_existing(connection, **local, card) : insert_new(connection, card);
  if (!effect) return effect;
  if (Status committed = transaction->commit(); !committed) return std::move(committed).error();
  return effect;
}

}  // namespace talmo::sync
