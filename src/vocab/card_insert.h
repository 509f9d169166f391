// Adds one card to a deck inside the caller's transaction: the card row with its card UID and sync
// columns, and its scheduling row (the card is enrolled, due at once), for "add_vocab" (the
// imports add all their rows in one statement instead). A CardInserter belongs to the thread that
// holds its connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::vocab {

struct NewCard {
  std::string word{};
  std::string meaning{};
  std::optional<std::string> example{};
  std::optional<std::string> phon_br{};
  std::optional<std::string> phon_n_am{};
  std::optional<std::string> pos{};
  std::optional<std::string> pinyin{};
};

// Returns whether deck `deck_id` is built-in; a deck id without a deck row counts as not
// built-in. Gives Database.
Result<bool> deck_is_builtin(db::Connection& connection, std::int64_t deck_id);

// Brings back the deleted card of deck `deck_id` that holds `card`'s word (ASCII case ignored)
// as a new card with `card`'s texts, inside the caller's transaction: same id and UID, deleted_at
// cleared, created at `now`, marked dirty (the learner's texts), with a fresh scheduling row.
// Returns its id, or nothing when the deck has no such tombstone. Gives Database.
Result<std::optional<std::int64_t>> revive_deleted_card(db::Connection& connection,
                                                        std::int64_t deck_id, const NewCard& card,
                                                        TimePoint now);

class CardInserter {
 public:
  // Prepares the statements on `connection`, which must outlive the inserter. Gives Database.
  static Result<CardInserter> prepare(db::Connection& connection);

  // Inserts `card` into deck `deck_id`, created (and due) at `now` ("%Y-%m-%dT%H:%M:%SZ"), with a
  // name-based UID and sync_dirty 0 when `deck_is_builtin`, else a random UID and sync_dirty 1.
  // Returns the new card's id, or nothing when the deck already holds the word (live or deleted,
  // ASCII case ignored) or its UID, and nothing was written. `card` must be normalised already
  // (card_texts.h). Gives Database; the caller's transaction must then be rolled back.
  Result<std::optional<std::int64_t>> insert(std::int64_t deck_id, bool deck_is_builtin,
                                             const NewCard& card, std::string_view now);

 private:
  CardInserter(db::Connection& connection, db::Statement card, db::Statement schedule)
      : connection_(&connection), card_(std::move(card)), schedule_(std::move(schedule)) {}

  db::Connection* connection_;
  db::Statement card_;
  db::Statement schedule_;
};

}  // namespace talmo::vocab
