/*
 * Switches one deck on or off in a single transaction, first clearing is_active on the decks that
 * its level excludes. The level read from the deck's row selects fixed UPDATE statements, which
 * run before the deck's own flag is written. An error at any step returns before commit(), so the
 * steps already run are not committed.
 */
#include "decks/deck_activation_rule.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "db/query.h"

namespace talmo::decks {
namespace {

constexpr std::string_view kDeckLevel = "SELECT level FROM decks WHERE id = ?1";
constexpr std::string_view kSetActive = "UPDATE decks SET is_active = ?1 WHERE id = ?2";

// The backslash makes the underscore literal; LIKE would otherwise let it match any single
// character. English is defined as whatever lacks the Chinese prefix, so custom, topic and TOEIC
// decks go off too.
constexpr std::string_view kOffEnglish =
    "UPDATE decks SET is_active = 0 WHERE is_active = 1 AND level NOT LIKE 'chinese\\_%' ESCAPE "
    "'\\'";
constexpr std::string_view kOffChinese =
    "UPDATE decks SET is_active = 0 WHERE is_active = 1 AND level LIKE 'chinese\\_%' ESCAPE '\\'";
constexpr std::string_view kOffHsk =
    "UPDATE decks SET is_active = 0 WHERE is_active = 1 AND level LIKE 'chinese\\_hsk%' ESCAPE "
    "'\\'";
constexpr std::string_view kOffChineseStarter =
    "UPDATE decks SET is_active = 0 WHERE is_active = 1 AND level = 'chinese_starter'";
constexpr std::string_view kOffStarter =
    "UPDATE decks SET is_active = 0 WHERE is_active = 1 AND level = 'starter'";
// Must name the same levels as is_cefr(), or a CEFR deck could stay on beside the starter deck.
constexpr std::string_view kOffCefr =
    "UPDATE decks SET is_active = 0 WHERE is_active = 1 AND level IN ('A1','A2','B1','B2','C1')";

bool is_cefr(std::string_view level) {
  return level == "A1" || level == "A2" || level == "B1" || level == "B2" || level == "C1";
}

// The statements that switch off the decks a deck of `level` excludes.
std::vector<std::string_view> exclusions(std::string_view level) {
  // For "chinese_hsk2" this gives English off and Chinese starter off, so other HSK decks stay on.
  // For "chinese_starter" it gives English off and HSK off.
  if (level.starts_with("chinese_")) {
    return {kOffEnglish, level == "chinese_starter" ? kOffHsk : kOffChineseStarter};
  }
  if (is_cefr(level)) return {kOffChinese, kOffStarter};
  if (level == "starter") return {kOffChinese, kOffCefr};
  // Custom, topic and TOEIC levels end here and can be on together with any English deck.
  return {kOffChinese};
}

AppError deck_not_found(std::int64_t deck_id) {
  return AppError::invalid_input(fmt::format("Deck {} not found", deck_id));
}

Result<std::string> deck_level(db::Connection& connection, std::int64_t deck_id) {
  auto query = connection.prepare(kDeckLevel);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, deck_id); !bound) return bound.error();
  // Two outcomes are checked apart: a failed step is a database error, while a successful step
  // without a row means the id is unknown.
  auto row = query->step();
  if (!row) return std::move(row).error();
  if (!*row) return deck_not_found(deck_id);
  return query->column_text(0);
}

Status switch_on_or_off(db::Connection& connection, std::int64_t deck_id, bool active) {
  auto changed = db::run_counting_changes(connection, kSetActive, active ? 1 : 0, deck_id);
  if (!changed) return std::move(changed).error();
  // SQLite counts matched rows even when the value stays the same, so zero means no such id, not a
  // deck already in that state.
  if (*changed == 0) return deck_not_found(deck_id);
  return {};
}

}  // namespace

Status apply_deck_activation_rule(db::DbPool& pool, std::int64_t deck_id, bool active) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  // Declared after the connection, so on an early return it is destroyed while the connection is
  // still borrowed.
  auto transaction = db::Transaction::begin(**connection);
  if (!transaction) return std::move(transaction).error();
  if (active) {
    // Reading the level first refuses an unknown id before other decks are touched. Switching off
    // needs no level; there switch_on_or_off() detects the unknown id.
    auto level = deck_level(**connection, deck_id);
    if (!level) return std::move(level).error();
    for (const std::string_view sql : exclusions(*level)) {
      if (Status done = (*connection)->execute(sql); !done) return done;
    }
  }
  if (Status switched = switch_on_or_off(**connection, deck_id, active); !switched) {
    return switched;
  }
  return transaction->commit();
}

}  // namespace talmo::decks
