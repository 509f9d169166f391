/*
 * Writes built-in cards and finds their decks through two statements that are prepared once and
 * reused for many rows. A seeding step looks up a deck id by level, then passes it with the card
 * to the inserter.
 */
#include "seed/seed_card.h"

#include <utility>

namespace talmo::seed {
namespace {

// The placeholders follow the order of the bind_all call in `insert`; change both together.
constexpr std::string_view kInsertCard =
    "INSERT OR IGNORE INTO vocab_cards (word, meaning, example, example_vi, phon_br, phon_n_am, "
    "pos, us_audio, image, pinyin, tone_marks, deck_id) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

constexpr std::string_view kFindDeckByLevel =
    "SELECT id FROM decks WHERE level = ?1 ORDER BY id LIMIT 1";

}  // namespace

Result<CardInserter> CardInserter::prepare(db::Connection& connection) {
  auto statement = connection.prepare(kInsertCard);
  if (!statement) return std::move(statement).error();
  return CardInserter(connection, std::move(statement).value());
}

Result<bool> CardInserter::insert(const SeedCard& card, std::int64_t deck_id) {
  // SQLite takes no new bindings on a statement that has been stepped until it is reset.
  statement_.reset();
  Status bound = statement_.bind_all(card.word, card.meaning, card.example, card.example_vi,
                                     card.phon_br, card.phon_n_am, card.pos, card.us_audio,
                                     card.image, card.pinyin, card.tone_marks, deck_id);
  if (!bound) return std::move(bound).error();
  if (Status ran = statement_.run(); !ran) return std::move(ran).error();
  // An ignored insert succeeds but changes no row, so the count tells an added card from a dropped
  // one.
  return connection_->changes() > 0;
}

Result<DeckLevelIds> DeckLevelIds::prepare(db::Connection& connection) {
  auto statement = connection.prepare(kFindDeckByLevel);
  if (!statement) return std::move(statement).error();
  return DeckLevelIds(std::move(statement).value());
}

Result<std::optional<std::int64_t>> DeckLevelIds::find(const std::string& level) {
  if (auto known = known_.find(level); known != known_.end()) return known->second;
  statement_.reset();
  if (Status bound = statement_.bind(1, level); !bound) return std::move(bound).error();
  auto row = statement_.step();
  if (!row) return std::move(row).error();
  std::optional<std::int64_t> id;
  if (*row) id = statement_.column_int64(0);
  // A missing deck is remembered too, so a deck created later stays unseen by this object.
  known_.emplace(level, id);
  return id;
}

}  // namespace talmo::seed
