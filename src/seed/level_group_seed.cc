/*
 * Counts the group's cards, reads the list only when there are none, and opens the transaction
 * only once the list is read. A start with cards present thus costs one query, and a list that
 * fails to parse writes nothing.
 */
#include "seed/level_group_seed.h"

#include <utility>

#include "db/query.h"

namespace talmo::seed {
namespace {

constexpr std::string_view kCountCardsInLevels =
    "SELECT COUNT(*) FROM vocab_cards "
    "WHERE deck_id IN (SELECT id FROM decks WHERE level LIKE ?1 ESCAPE '\\')";

}  // namespace

Result<bool> seed_level_group_if_empty(
    db::Connection& connection, std::string_view level_like,
    const std::function<Result<std::vector<LevelledCard>>()>& read_cards) {
  auto existing = db::query_integer(connection, kCountCardsInLevels, level_like);
  if (!existing) return std::move(existing).error();
  if (*existing > 0) return false;

  auto cards = read_cards();
  if (!cards) return std::move(cards).error();

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto decks = DeckLevelIds::prepare(connection);
  if (!decks) return std::move(decks).error();
  auto inserter = CardInserter::prepare(connection);
  if (!inserter) return std::move(inserter).error();
  for (const LevelledCard& levelled : *cards) {
    auto deck_id = decks->find(levelled.deck_level);
    if (!deck_id) return std::move(deck_id).error();
    // The outer result tells of a failed lookup, the inner optional of a level without a deck.
    if (!*deck_id) continue;
    if (auto inserted = inserter->insert(levelled.card, **deck_id); !inserted) {
      return std::move(inserted).error();
    }
  }
  if (Status committed = transaction->commit(); !committed) return std::move(committed).error();
  // True even if every card was skipped; the next start then counts zero again and rereads the
  // list.
  return true;
}

}  // namespace talmo::seed
