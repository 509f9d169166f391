#include "import/vocab_import.h"

#include "db/card_uid.h"
#include "db/query.h"
#include "db/scoped_pragma.h"
#include "import/csv_import.h"
#include "import/import_row_source.h"
#include "import/import_rows_table.h"
#include "import/xlsx_import.h"
#include "import/xlsx_row_stream.h"
#include "time/format.h"
#include "vocab/card_insert.h"

#include <unordered_set>

namespace talmo::import {
namespace {

// Room for every page an import at the input limit touches (about 30 MiB for 100,000 rows), so
// that none is written out and read back before the commit.
constexpr std::int64_t kImportCacheKib = 64 * 1024;

// Every card an import adds gets an id above the largest one before it (ids only grow).
constexpr std::string_view kLastCardId = "SELECT max(id) FROM vocab_cards";

// The creation time is bound rather than left to the column default so that it follows the
// injected clock. Rows go in in input order, so a word that an earlier row or the deck holds
// already (or whose UID a built-in deck holds: another case or form of it) is ignored.
constexpr std::string_view kInsertCards =
    "INSERT OR IGNORE INTO vocab_cards "
    "(word, meaning, example, deck_id, created_at, uid, client_updated_at, sync_dirty) "
    "SELECT word, meaning, example, ?2, ?3, uid, ?3, ?4 FROM import_rows(?1) ORDER BY rowid";

constexpr std::string_view kAddedUids = "SELECT uid FROM vocab_cards WHERE id > ?1";

// The deck's card that holds a word the insert left out; the word column's collation ignores
// ASCII case, as the deck's uniqueness does.
constexpr std::string_view kCardOfWord =
    "SELECT id, deleted_at IS NOT NULL FROM vocab_cards WHERE deck_id = ?1 AND word = ?2";

constexpr std::string_view kScheduleCards =
    "INSERT OR IGNORE INTO srs_state (card_id, due_date) "
    "SELECT id, ?2 FROM vocab_cards WHERE id > ?1";

// One UID per row, made before the insert; a row that turns out to be a duplicate wastes its own.
std::vector<std::string> card_uids(bool deck_is_builtin, std::int64_t deck_id,
                                   std::span<const ImportRow> rows) {
  if (!deck_is_builtin) return db::random_uuids(rows.size());
  std::vector<std::string> uids;
  uids.reserve(rows.size());
  for (const ImportRow& row : rows) uids.push_back(db::derive_card_uid(true, deck_id, row.word));
  return uids;
}

// The batches of a source with their UIDs; keeps the source's error, which the statement that
// reads the rows reports only as its own text.
class RowsWithUids final : public ImportRowsFeed {
 public:
  RowsWithUids(ImportRowSource& source, bool deck_is_builtin, std::int64_t deck_id)
      : source_(source), deck_is_builtin_(deck_is_builtin), deck_id_(deck_id) {}

  Result<ImportRowsBatch> next_batch() override {
    auto rows = source_.next_rows();
    if (!rows) {
      error_ = rows.error();
      return std::move(rows).error();
    }
    uids_ = card_uids(deck_is_builtin_, deck_id_, *rows);
    seen_.insert(seen_.end(), rows->begin(), rows->end());
    seen_uids_.insert(seen_uids_.end(), uids_.begin(), uids_.end());
    return ImportRowsBatch{*rows, uids_};
  }

  const std::optional<AppError>& error() const { return error_; }
  // Every row handed over so far, with its UID at the same index.
  const std::vector<ImportRow>& seen() const { return seen_; }
  const std::vector<std::string>& seen_uids() const { return seen_uids_; }

 private:
  ImportRowSource& source_;
  const bool deck_is_builtin_;
  const std::int64_t deck_id_;
  std::vector<std::string> uids_;
  std::vector<ImportRow> seen_;
  std::vector<std::string> seen_uids_;
  std::optional<AppError> error_;
};

// Goes through the rows that the insert left out, in input order, inside its transaction: brings
// back a card the learner deleted, and names the rest with their reason. Cards above `last_id` are
// the ones the insert added.
class LeftOutRows {
 public:
  LeftOutRows(db::Connection& connection, std::int64_t deck_id, std::int64_t last_id, TimePoint now)
      : connection_(connection), deck_id_(deck_id), last_id_(last_id), now_(now) {}

  Status settle(const RowsWithUids& rows, ImportResult& result) {
    std::unordered_set<std::string> added;
    if (Status read = read_added_uids(added); !read) return read;
    std::unordered_set<std::string> counted;
    for (std::size_t i = 0; i < rows.seen().size(); ++i) {
      const std::string& uid = rows.seen_uids()[i];
      if (added.contains(uid) && counted.insert(uid).second) continue;
      if (Status settled = settle_row(rows.seen()[i], result); !settled) return settled;
    }
    return {};
  }

 private:
  Status read_added_uids(std::unordered_set<std::string>& uids) {
    auto query = connection_.prepare(kAddedUids);
    if (!query) return std::move(query).error();
    if (Status bound = query->bind(1, last_id_); !bound) return bound;
    for (;;) {
      auto row = query->step();
      if (!row) return std::move(row).error();
      if (!*row) return {};
      uids.insert(query->column_text(0));
    }
  }

  Status settle_row(const ImportRow& row, ImportResult& result) {
    auto query = connection_.prepare(kCardOfWord);
    if (!query) return std::move(query).error();
    if (Status bound = query->bind_all(deck_id_, row.word); !bound) return bound;
    auto found = query->step();
    if (!found) return std::move(found).error();
    const std::int64_t id = *found ? query->column_int64(0) : 0;
    if (*found && query->column_int64(1) != 0) {
      const vocab::NewCard card{.word = row.word, .meaning = row.meaning, .example = row.example};
      auto revived = vocab::revive_deleted_card(connection_, deck_id_, card, now_);
      if (!revived) return std::move(revived).error();
      revived_.insert(id);
      ++result.added;
      return {};
    }
    // Not found: a built-in deck holds the word in another case or form (the same UID).
    const bool repeated = *found && (id > last_id_ || revived_.contains(id));
    ++result.left_out;
    if (result.left_out_rows.size() < kMaxNamedLeftOut) {
      result.left_out_rows.push_back(
          {row.word, repeated ? LeftOutReason::kRepeated : LeftOutReason::kInDeck});
    }
    return {};
  }

  db::Connection& connection_;
  const std::int64_t deck_id_;
  const std::int64_t last_id_;
  const TimePoint now_;
  std::unordered_set<std::int64_t> revived_;
};

}  // namespace

Result<ImportResult> insert_vocab_row(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                      const std::vector<ImportRow>& rows) {
  ImportRowList list(rows);
  return insert_vocab_rows(pool, clock, deck_id, list);
}

Result<ImportResult> insert_vocab_rows(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                       ImportRowSource& source) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  if (Status registered = register_import_rows(**connection); !registered) {
    return registered.error();
  }
  auto cache = db::ScopedPragma::set(**connection, "cache_size", -kImportCacheKib);
  if (!cache) return std::move(cache).error();
  // With foreign keys on, SQLite looks up each new card's rows in the tables that refer to cards
  // and each scheduling row's card, a cursor per row, though the scheduling rows name cards
  // selected in the same transaction. The pragma takes effect only outside a transaction.
  auto unchecked = db::ScopedPragma::set(**connection, "foreign_keys", 0);
  if (!unchecked) return std::move(unchecked).error();
  auto transaction = db::Transaction::begin(**connection);
  if (!transaction) return std::move(transaction).error();
  auto builtin = vocab::deck_is_builtin(**connection, deck_id);
  if (!builtin) return std::move(builtin).error();
  auto last_id = db::query_integer(**connection, kLastCardId);
  if (!last_id) return std::move(last_id).error();

  RowsWithUids rows(source, *builtin, deck_id);
  const TimePoint at = clock.now();
  const std::string now = format_timestamp(at);
  auto insert = (*connection)->prepare(kInsertCards);
  if (!insert) return std::move(insert).error();
  for (Status bound : {bind_import_rows(*insert, 1, rows), insert->bind(2, deck_id),
                       insert->bind(3, now), insert->bind(4, *builtin ? 0 : 1)}) {
    if (!bound) return bound.error();
  }
  if (Status inserted = insert->run(); !inserted) {
    if (rows.error()) return *rows.error();
    return inserted.error();
  }
  ImportResult result{.added = (*connection)->changes()};
  if (Status scheduled = db::run_statement(**connection, kScheduleCards, *last_id, now);
      !scheduled) {
    return scheduled.error();
  }
  if (static_cast<std::size_t>(result.added) < rows.seen().size()) {
    LeftOutRows left_out(**connection, deck_id, *last_id, at);
    if (Status settled = left_out.settle(rows, result); !settled) return settled.error();
  }
  if (Status committed = transaction->commit(); !committed) return committed.error();
  return result;
}

Result<ImportResult> import_vocab_csv(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                      std::string_view csv_content) {
  auto rows = parse_vocab_csv(csv_content);
  if (!rows) return std::move(rows).error();
  return insert_vocab_row(pool, clock, deck_id, *rows);
}

Result<ImportResult> import_vocab_xlsx(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                       std::span<const std::uint8_t> bytes) {
  {
    XlsxRowStream stream(bytes, XlsxLimits{});
    auto added = insert_vocab_rows(pool, clock, deck_id, stream);
    if (added || !stream.failed()) return added;
  }
  // Nothing was written; the whole reading handles every layout and names what is wrong.
  auto rows = parse_vocab_xlsx(bytes);
  if (!rows) return std::move(rows).error();
  return insert_vocab_row(pool, clock, deck_id, *rows);
}

}  // namespace talmo::import
