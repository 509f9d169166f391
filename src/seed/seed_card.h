// Inserting built-in cards from the word lists, shared by the seeding steps. A card is written as
// the list gives it: absent values as NULL, texts untrimmed; columns not named here keep their
// defaults (`uid` NULL until the UID backfill, `sync_dirty` 0, no scheduling row).
//
// Thread rules: each object works on the one connection it was made with, inside the caller's
// transaction.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::seed {

struct SeedCard {
  std::string word;
  std::string meaning;
  std::optional<std::string> example = std::nullopt;
  std::optional<std::string> example_vi = std::nullopt;
  std::optional<std::string> phon_br = std::nullopt;
  std::optional<std::string> phon_n_am = std::nullopt;
  std::optional<std::string> pos = std::nullopt;
  std::optional<std::string> us_audio = std::nullopt;
  std::optional<std::string> image = std::nullopt;
  std::optional<std::string> pinyin = std::nullopt;
  std::optional<std::string> tone_marks = std::nullopt;
};

// Adds cards with INSERT OR IGNORE: a deck that already holds the word (ASCII case folded) keeps
// its card and the new one is dropped.
class CardInserter {
 public:
  // Prepares the insert. Gives Database.
  static Result<CardInserter> prepare(db::Connection& connection);

  // Returns true when the card was added to `deck_id`, false when the deck already held the word.
  // Gives Database.
  Result<bool> insert(const SeedCard& card, std::int64_t deck_id);

 private:
  CardInserter(db::Connection& connection, db::Statement statement)
      : connection_(&connection), statement_(std::move(statement)) {}

  db::Connection* connection_;
  db::Statement statement_;
};

// Finds decks by level ("topic_law", "chinese_hsk1"), remembering each answer.
class DeckLevelIds {
 public:
  // Prepares the lookup. Gives Database.
  static Result<DeckLevelIds> prepare(db::Connection& connection);

  // Returns the id of the first deck of `level`, or nothing when no deck has it. Gives Database.
  Result<std::optional<std::int64_t>> find(const std::string& level);

 private:
  explicit DeckLevelIds(db::Statement statement) : statement_(std::move(statement)) {}

  db::Statement statement_;
  std::map<std::string, std::optional<std::int64_t>> known_;
};

}  // namespace talmo::seed
