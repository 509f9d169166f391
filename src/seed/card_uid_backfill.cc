/*
 * Assigns UIDs to cards that lack one, either for one deck inside a caller's transaction or for
 * all decks at start-up. Both routes go through store_missing_card_uids, which first reads the
 * candidates into memory and then updates them one by one. A UID already taken is detected by an
 * update that changes no row, and built-in cards then get a second attempt with another UID. The
 * start-up route adds the pooled connection, the transaction and the logging.
 */
#include "seed/card_uid_backfill.h"

#include <string>
#include <utility>
#include <vector>

#include "db/card_uid.h"
#include "db/query.h"
#include "logging/logging.h"
#include "seed/renamed_builtin_cards.h"

namespace talmo::seed {
namespace {

// A NULL ?1 selects every deck. The id order decides who wins a shared UID: the lowest id takes
// it.
constexpr std::string_view kCardsWithoutUid =
    "SELECT v.id, v.word, v.deck_id, d.is_builtin, d.level FROM vocab_cards v "
    "JOIN decks d ON d.id = v.deck_id "
    "WHERE v.uid IS NULL AND (?1 IS NULL OR v.deck_id = ?1) ORDER BY v.id";

// OR IGNORE turns a clash with another card's UID into an update of zero rows instead of an error
// that would end the whole run. ?3 is 1 for a built-in card, whose sync_dirty is left alone.
constexpr std::string_view kStoreUid =
    "UPDATE OR IGNORE vocab_cards SET uid = ?1, "
    "client_updated_at = COALESCE(client_updated_at, created_at), "
    "sync_dirty = CASE WHEN ?3 THEN sync_dirty ELSE 1 END "
    "WHERE id = ?2 AND uid IS NULL";

constexpr std::string_view kCountCardsWithoutUid =
    "SELECT COUNT(*) FROM vocab_cards WHERE uid IS NULL";

struct CardWithoutUid {
  std::int64_t id;
  std::string uid;
  bool is_builtin;
  std::string exact_word_uid;  // a built-in card's, for when another card holds `uid`
};

// Collects all rows before anything is written, so the updates cannot disturb a select still in
// progress.
Result<std::vector<CardWithoutUid>> cards_without_uid(db::Connection& connection,
                                                      std::optional<std::int64_t> deck_id) {
  auto select = connection.prepare(kCardsWithoutUid);
  if (!select) return std::move(select).error();
  if (Status bound = select->bind(1, deck_id); !bound) return std::move(bound).error();
  return db::collect_rows<CardWithoutUid>(*select, [](const db::Statement& row) {
    const bool is_builtin = row.column_int64(3) != 0;
    const std::string word = row.column_text(1);
    const std::string level = row.column_text(4);
    const std::int64_t deck_id = row.column_int64(2);
    // For a built-in card the first UID comes from the word it was seeded with and the fallback
    // from the word it has now.
    return CardWithoutUid{
        row.column_int64(0),
        db::derive_card_uid(is_builtin, deck_id,
                            is_builtin ? seeded_word(level, word) : std::string_view(word)),
        is_builtin, is_builtin ? db::derive_exact_word_card_uid(deck_id, word) : std::string()};
  });
}

Status backfill_all(db::DbPool& pool) {
  auto lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  // Declared after the lease, so it is destroyed first: an early return ends the transaction
  // before the connection goes back to the pool.
  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto considered = store_missing_card_uids(connection, std::nullopt);
  if (!considered) return std::move(considered).error();
  // Nothing was written, so there is nothing to commit or count.
  if (*considered == 0) return {};
  if (Status committed = transaction->commit(); !committed) return committed;

  // Runs after the commit, so a failing count does not undo the UIDs just stored.
  auto left = db::query_integer(connection, kCountCardsWithoutUid);
  if (!left) return std::move(left).error();
  if (*left > 0) {
    logging::logger("talmo_lib::sync::backfill")
        ->warn("sync backfill: {} card(s) left without a uid (word collision)", *left);
  }
  return {};
}

}  // namespace

Result<std::size_t> store_missing_card_uids(db::Connection& connection,
                                            std::optional<std::int64_t> deck_id) {
  auto cards = cards_without_uid(connection, deck_id);
  if (!cards) return std::move(cards).error();
  if (cards->empty()) return std::size_t{0};
  auto store = connection.prepare(kStoreUid);
  if (!store) return std::move(store).error();
  // Returns false when the UID was already taken, which is not an error. The statement is reused,
  // so it must be reset before new values are bound.
  const auto store_uid = [&](const CardWithoutUid& card, const std::string& uid) -> Result<bool> {
    store->reset();
    Status stored = store->bind_all(uid, card.id, card.is_builtin ? 1 : 0);
    if (stored) stored = store->run();
    if (!stored) return std::move(stored).error();
    return connection.changes() != 0;
  };
  for (const CardWithoutUid& card : *cards) {
    auto stored = store_uid(card, card.uid);
    if (!stored) return std::move(stored).error();
    // A user's card gets no second attempt and stays without a UID.
    if (*stored || !card.is_builtin) continue;
    if (auto distinct = store_uid(card, card.exact_word_uid); !distinct) {
      return std::move(distinct).error();
    }
  }
  // Counts the cards considered, including those still without a UID after a clash.
  return cards->size();
}

void backfill_card_uids(db::DbPool& pool) {
  // The error stops here so that start-up can go on; cards still without a UID are selected again
  // by the next run.
  if (Status done = backfill_all(pool); !done) {
    logging::logger("talmo_lib::db")
        ->error("card uid backfill failed (will retry next boot): {}", done.error().message());
  }
}

}  // namespace talmo::seed
