// The commands that change single cards: "add_vocab", "update_vocab" and "delete_vocab". Besides
// the text they keep the sync columns (uid, client_updated_at, sync_dirty, deleted_at) that tell
// the sync service what to push; a deleted card stays as a tombstone. Thread-safe: each call
// borrows its own connections from the pool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"
#include "vocab/card_insert.h"
#include "vocab/vocab_card.h"

namespace talmo::vocab {

struct AddVocabArgs {
  std::int64_t deck_id = 0;
  NewCard card{};  // as sent, before trimming
};

struct UpdateVocabArgs {
  std::int64_t card_id = 0;
  std::string word{};
  std::string meaning{};
  std::optional<std::string> example{};
};

// "add_vocab": brings every text to NFC and trims it (an optional one empty afterwards is absent)
// and adds the card to the deck, enrolled at once, in one transaction. Returns the stored card.
// Gives InvalidInput "word and meaning are required" when either is empty after trimming or
// "<field> is too long: ..." past the limits of card_texts.h, DuplicateWord with the word when the
// deck holds it as a live card already (ASCII case ignored) or its UID is taken, Database
// otherwise; nothing is written on failure. A word whose card was deleted from the deck brings that
// row back instead, as a new card with the texts sent: same id and UID, deleted_at cleared,
// client_updated_at now (milliseconds), dirty in any deck (the texts are the learner's, which a
// list upgrade keeps), a fresh scheduling row.
Result<VocabCard> add_vocab(db::DbPool& pool, const Clock& clock, const AddVocabArgs& args);

// "update_vocab": stores word, meaning and example in NFC and trimmed (an empty example is NULL),
// stamps client_updated_at with the current time (milliseconds) and marks the card dirty. Gives
// InvalidInput as add_vocab does, CardNotFound when no live card has that id (a tombstone is never
// rewritten), DuplicateWord when the deck holds another card with the word, Database otherwise;
// nothing is written on failure.
Status update_vocab(db::DbPool& pool, const Clock& clock, const UpdateVocabArgs& args);

// "delete_vocab": turns the card into a tombstone (deleted_at = client_updated_at = now, dirty)
// and removes its scheduling row, in one transaction; its review history stays. Gives CardNotFound
// when no live card has that id (nothing written), Database otherwise.
Status delete_vocab(db::DbPool& pool, const Clock& clock, std::int64_t card_id);

}  // namespace talmo::vocab
