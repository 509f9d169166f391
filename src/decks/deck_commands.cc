/*
 * Lists, creates, archives and activates decks and moves cards between them, each with SQL on a
 * borrowed pool connection. Failures to borrow, prepare or run are passed back unchanged, while
 * refusals become InvalidInput with their own text. Activation is left to
 * apply_deck_activation_rule(), which borrows a connection itself, so create_deck() releases its
 * own before calling it.
 */
#include "decks/deck_commands.h"

#include "db/query.h"
#include "decks/deck_activation_rule.h"
#include "vocab/card_texts.h"

namespace talmo::decks {
namespace {

// The left joins keep decks without cards: COUNT(v.id) skips the NULL and gives 0, and a NULL reps
// falls to ELSE 0. The deleted_at test belongs in the join; in WHERE it would drop a deck whose
// cards are all deleted.
constexpr std::string_view kListDecks =
    "SELECT d.id, d.name, d.level, d.is_builtin, d.is_active, COUNT(v.id) AS card_count, "
    "SUM(CASE WHEN s.reps > 0 THEN 1 ELSE 0 END) AS learned_count "
    "FROM decks d "
    "LEFT JOIN vocab_cards v ON v.deck_id = d.id AND v.deleted_at IS NULL "
    "LEFT JOIN srs_state s ON s.card_id = v.id "
    "WHERE d.is_archived = 0 GROUP BY d.id ORDER BY d.is_builtin DESC, d.id ASC";

// Starts inactive, so the deck becomes active only through the rule, together with the exclusions.
constexpr std::string_view kInsertDeck =
    "INSERT INTO decks (name, level, is_builtin, is_active, is_archived) "
    "VALUES (?1, 'custom', 0, 0, 0)";

// Clears is_active as well, since an archived deck is no longer listed. The is_builtin test makes
// a built-in deck count as zero changes, just like an unknown id.
constexpr std::string_view kArchiveDeck =
    "UPDATE decks SET is_archived = 1, is_active = 0 WHERE id = ?1 AND is_builtin = 0";

constexpr std::string_view kAssignCard = "UPDATE vocab_cards SET deck_id = ?1 WHERE id = ?2";

}  // namespace

Result<std::vector<DeckInfo>> list_decks(db::DbPool& pool) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto query = (*connection)->prepare(kListDecks);
  if (!query) return std::move(query).error();
  return db::collect_rows<DeckInfo>(*query, [](const db::Statement& row) {
    return DeckInfo{row.column_int64(0),      row.column_text(1),       row.column_text(2),
                    row.column_int64(3) != 0, row.column_int64(4) != 0, row.column_int64(5),
                    row.column_int64(6)};
  });
}

Result<DeckInfo> create_deck(db::DbPool& pool, const std::string& sent_name) {
  const std::string name = vocab::normalize_text(sent_name);
  if (name.empty()) return AppError::invalid_input("a deck needs a name");
  // Measured on the normalised name, so surrounding white space does not count towards the limit.
  if (auto reason = vocab::too_long("deck name", name, vocab::kMaxDeckNameChars)) {
    return AppError::invalid_input(std::move(*reason));
  }
  std::int64_t id = 0;
  {
    auto connection = pool.acquire();
    if (!connection) return std::move(connection).error();
    auto inserted = db::run_counting_changes(**connection, kInsertDeck, name);
    if (!inserted) return std::move(inserted).error();
    // SQLite keeps this id per connection, so it must be read from the connection that ran the
    // insert, before that goes back to the pool.
    id = (*connection)->last_insert_rowid();
  }  // the connection goes back before the rule borrows one
  if (Status activated = apply_deck_activation_rule(pool, id, true); !activated) {
    return activated.error();
  }
  // Built from known values without reading the row again: the rule has just switched the deck on,
  // and a new deck has no cards.
  return DeckInfo{id, name, "custom", false, true, 0, 0};
}

Status delete_deck(db::DbPool& pool, std::int64_t deck_id) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto archived = db::run_counting_changes(**connection, kArchiveDeck, deck_id);
  if (!archived) return std::move(archived).error();
  // A user deck that is already archived still matches the UPDATE, so deleting it again succeeds.
  if (*archived == 0) {
    return AppError::invalid_input("Cannot delete built-in deck or deck not found");
  }
  return {};
}

Status set_deck_active(db::DbPool& pool, std::int64_t deck_id, bool active) {
  return apply_deck_activation_rule(pool, deck_id, active);
}

Status assign_card_to_deck(db::DbPool& pool, std::int64_t card_id, std::int64_t deck_id) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto assigned = db::run_counting_changes(**connection, kAssignCard, deck_id, card_id);
  // The change count is not examined; only a failed statement is reported.
  if (!assigned) return std::move(assigned).error();
  return {};
}

}  // namespace talmo::decks
