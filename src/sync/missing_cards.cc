/*
 * Finds name-based card uids that events mention but no local row has, and rebuilds those cards
 * from level decks. A uid cannot be turned back into a word, so the search goes forward: it
 * derives the uid for each candidate word in each starter deck and compares it with the wanted
 * ones. Matches are gathered first, and the copies are then inserted in one transaction.
 */
#include "sync/missing_cards.h"

#include <cstdint>
#include <map>

#include "db/card_uid.h"
#include "db/query.h"
#include "logging/logging.h"
#include "seed/renamed_builtin_cards.h"
#include "starter/starter_fill_plan.h"

namespace talmo::sync {
namespace {

// SQL counts characters from 1, so position 15 here is the same version digit that is_name_based
// reads at index 14. Rows in vocab_cards are not filtered by deletion, so a tombstone counts as
// held.
constexpr std::string_view kMissingUids =
    "SELECT DISTINCT o.card_uid FROM sync_outbox o WHERE o.card_uid IS NOT NULL "
    "AND substr(o.card_uid, 15, 1) = '5' "
    "AND NOT EXISTS (SELECT 1 FROM vocab_cards v WHERE v.uid = o.card_uid)";
constexpr std::string_view kHasUid = "SELECT COUNT(*) FROM vocab_cards WHERE uid = ?1";
constexpr std::string_view kBuiltinDecks =
    "SELECT id, level FROM decks WHERE is_builtin = 1 ORDER BY id";
// Ordering by word and then id makes the choice repeatable when several cards would give the same
// uid.
constexpr std::string_view kLevelCards =
    "SELECT v.id, v.word FROM vocab_cards v JOIN decks d ON d.id = v.deck_id "
    "WHERE d.level = ?1 AND TRIM(v.word) != '' ORDER BY v.word, v.id";
// OR IGNORE turns a clash with a unique constraint into zero changed rows instead of an error,
// which the caller relies on to leave out one card and go on. The update time comes from SQLite's
// own clock, in whole seconds.
constexpr std::string_view kCopyCard =
    "INSERT OR IGNORE INTO vocab_cards (word, meaning, example, example_vi, phon_br, phon_n_am, "
    "pos, deck_id, uk_audio, us_audio, image, pinyin, tone_marks, uid, client_updated_at) "
    "SELECT word, meaning, example, example_vi, phon_br, phon_n_am, pos, ?1, uk_audio, "
    "us_audio, image, pinyin, tone_marks, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') "
    "FROM vocab_cards WHERE id = ?3";

// Name-based (version 5) uids are built-in cards'; a user card's is random (version 4).
bool is_name_based(const std::string& uid) { return uid.size() == 36 && uid[14] == '5'; }

struct StarterDeck {
  std::int64_t id;
  std::string level;
};

struct Copy {
  std::int64_t deck_id;
  std::int64_t source_card_id;
};

// Callers may pass any uids: those that are not name-based are dropped without a query, and those
// already held are dropped after one.
Result<std::set<std::string>> missing_of(db::Connection& connection,
                                         const std::set<std::string>& card_uids) {
  std::set<std::string> missing;
  for (const std::string& uid : card_uids) {
    if (!is_name_based(uid)) continue;
    Result<std::int64_t> held = db::query_integer(connection, kHasUid, uid);
    if (!held) return std::move(held).error();
    if (*held == 0) missing.insert(uid);
  }
  return missing;
}

Result<std::vector<StarterDeck>> starter_decks(db::Connection& connection) {
  Result<db::Statement> query = connection.prepare(kBuiltinDecks);
  if (!query) return std::move(query).error();
  Result<std::vector<StarterDeck>> decks =
      db::collect_rows<StarterDeck>(*query, [](db::Statement& row) {
        return StarterDeck{row.column_int64(0), row.column_text(1)};
      });
  if (!decks) return decks;
  // A built-in deck with no source levels copies from nowhere, so it cannot be a starter deck.
  std::erase_if(*decks, [](const StarterDeck& deck) {
    return starter::starter_source_levels(deck.level).empty();
  });
  return decks;
}

// Finds, for each uid of `missing`, the starter deck and the level card whose copy has that uid;
// the first in plan order and by word wins.
Status find_copies(db::Connection& connection, const std::set<std::string>& missing,
                   std::map<std::string, Copy>& found) {
  Result<std::vector<StarterDeck>> decks = starter_decks(connection);
  if (!decks) return std::move(decks).error();
  for (const StarterDeck& deck : *decks) {
    for (const std::string_view level : starter::starter_source_levels(deck.level)) {
      Result<db::Statement> cards = connection.prepare(kLevelCards);
      if (!cards) return std::move(cards).error();
      if (Status bound = cards->bind_all(level); !bound) return bound;
      // Stops reading once every wanted uid has a match. A uid that no word yields keeps the count
      // short, and then every level of every starter deck is read to its end.
      while (found.size() < missing.size()) {
        Result<bool> row = cards->step();
        if (!row) return std::move(row).error();
        if (!*row) break;
        const std::string word = cards->column_text(1);
        // Uses the starter deck's id and level, not those of the deck the source card lies in,
        // because the uid belongs to the copy.
        std::string uid = db::derive_card_uid(true, deck.id, seed::seeded_word(deck.level, word));
        if (missing.contains(uid) && !found.contains(uid)) {
          found.emplace(std::move(uid), Copy{deck.id, cards->column_int64(0)});
        }
      }
    }
  }
  return {};
}

}  // namespace

Result<std::set<std::string>> uids_of_missing_builtin_cards(db::Connection& connection) {
  Result<db::Statement> query = connection.prepare(kMissingUids);
  if (!query) return std::move(query).error();
  Result<std::vector<std::string>> uids =
      db::collect_rows<std::string>(*query, [](db::Statement& row) { return row.column_text(0); });
  if (!uids) return std::move(uids).error();
  return std::set<std::string>(uids->begin(), uids->end());
}

Result<std::vector<std::string>> bring_missing_builtin_cards(
    db::Connection& connection, const std::set<std::string>& card_uids) {
  Result<std::set<std::string>> missing = missing_of(connection, card_uids);
  if (!missing) return std::move(missing).error();
  std::vector<std::string> brought;
  // Returns before the level decks are searched or a transaction is opened.
  if (missing->empty()) return brought;
  std::map<std::string, Copy> copies;
  if (Status found = find_copies(connection, *missing, copies); !found) {
    return std::move(found).error();
  }
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  // Walks only the uids that were matched. With three missing and two matched, at most two cards
  // are made, and the third is passed over without a log entry.
  for (const auto& [uid, copy] : copies) {
    Result<std::int64_t> made =
        db::run_counting_changes(connection, kCopyCard, copy.deck_id, uid, copy.source_card_id);
    if (!made) return std::move(made).error();
    // Zero changes means the insert was ignored. The uid is then not reported as brought, and the
    // remaining copies still go ahead.
    if (*made > 0) {
      brought.push_back(uid);
    } else {
      logging::logger("talmo_lib::sync::pull")
          ->warn("sync: card {} left out \u2014 its word is already in deck {} under another uid",
                 uid, copy.deck_id);
    }
  }
  // The list is handed back only after the commit, so it never names a card that was rolled back.
  if (Status committed = transaction->commit(); !committed) return std::move(committed).error();
  return brought;
}

}  // namespace talmo::sync
