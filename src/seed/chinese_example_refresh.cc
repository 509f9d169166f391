/*
 * Copies current example sentences onto existing Chinese cards, once per database. A flag row
 * decides whether there is work; the list is then parsed, and all updates and the clearing of the
 * pending state share one transaction. The updates build on each other: HSK cards first, then the
 * Starter copies taken from them, then the session snapshots taken from both.
 */
#include "seed/chinese_example_refresh.h"

#include <set>
#include <string>
#include <utility>

#include "db/query.h"
#include "decks_data/deck_lists.h"

namespace talmo::seed {
namespace {

// Yields 0 when the row says done and also when the table is empty, so a missing row means no
// refresh.
constexpr std::string_view kRefreshPending =
    "SELECT EXISTS(SELECT 1 FROM (SELECT done FROM chinese_example_refresh LIMIT 1) "
    "WHERE done = 0)";

constexpr std::string_view kSetHskExample =
    "UPDATE vocab_cards SET example = ?1 "
    "WHERE word = ?2 AND deck_id IN (SELECT id FROM decks WHERE level = ?3)";

// The EXISTS condition protects Starter cards without an HSK 1 twin; without it the subquery would
// find nothing and set their example to NULL.
constexpr std::string_view kSetStarterExamples =
    "UPDATE vocab_cards SET example = (SELECT hsk.example FROM vocab_cards hsk "
    "WHERE hsk.word = vocab_cards.word "
    "AND hsk.deck_id IN (SELECT id FROM decks WHERE level = 'chinese_hsk1') "
    "ORDER BY hsk.id LIMIT 1) "
    "WHERE deck_id IN (SELECT id FROM decks WHERE level = 'chinese_starter') "
    "AND EXISTS (SELECT 1 FROM vocab_cards hsk WHERE hsk.word = vocab_cards.word "
    "AND hsk.deck_id IN (SELECT id FROM decks WHERE level = 'chinese_hsk1'))";

// In LIKE a bare underscore matches any character, so it is escaped to be literal. The pattern
// covers both the HSK and the Starter decks.
constexpr std::string_view kRetakeSessionSnapshots =
    "UPDATE feeding_session_items SET "
    "example_snapshot = (SELECT v.example FROM vocab_cards v WHERE v.id = card_id), "
    "example_vi_snapshot = (SELECT v.example_vi FROM vocab_cards v WHERE v.id = card_id) "
    "WHERE card_id IN (SELECT v.id FROM vocab_cards v JOIN decks d ON d.id = v.deck_id "
    "WHERE d.level LIKE 'chinese\\_%' ESCAPE '\\')";

constexpr std::string_view kMarkDone = "UPDATE chinese_example_refresh SET done = 1";

}  // namespace

Status refresh_chinese_examples(db::Connection& connection, std::string_view chinese_json) {
  // Checked before parsing, so later starts do not pay for reading the list.
  auto pending = db::query_integer(connection, kRefreshPending);
  if (!pending) return std::move(pending).error();
  if (*pending == 0) return {};

  // Parsed before the transaction opens, so a malformed list returns with nothing touched.
  auto entries = decks_data::parse_chinese_list(chinese_json, "Failed to parse HSK bundle: ");
  if (!entries) return std::move(entries).error();

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto set_example = connection.prepare(kSetHskExample);
  if (!set_example) return std::move(set_example).error();
  // A deck holds one card per word: the first entry of a word in a level, as seeding keeps it,
  // and not a later reading's example.
  std::set<std::pair<std::string_view, std::string_view>> refreshed;
  for (const decks_data::ChineseEntry& entry : *entries) {
    // emplace reports false for a level and word already seen. The keys are views into `entries`,
    // which must stay unchanged while the set is in use.
    if (!refreshed.emplace(entry.level, entry.word).second) continue;
    set_example->reset();
    Status set = set_example->bind_all(entry.example, entry.word, "chinese_" + entry.level);
    if (set) set = set_example->run();
    if (!set) return set;
  }
  // The order matters: snapshots taken before the Starter update would keep the old Starter
  // sentences.
  for (const std::string_view sql : {kSetStarterExamples, kRetakeSessionSnapshots, kMarkDone}) {
    if (Status ran = connection.execute(sql); !ran) return ran;
  }
  return transaction->commit();
}

}  // namespace talmo::seed
