// "list_deck_vocab": one page of one deck's live cards for the word table, searched by word,
// meaning or pinyin, so that opening a deck never reads the cards of every deck. Reads only.
// Thread-safe: each call borrows its own connection from the pool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "host/json.h"
#include "vocab/vocab_card.h"

namespace talmo::vocab {

struct DeckWordsQuery {
  std::int64_t deck_id = 0;
  std::string search{};     // blank: every card of the deck
  std::int64_t offset = 0;  // cards skipped, in word order
  std::int64_t limit = 50;  // at most this many cards returned
};

struct DeckWordsPage {
  std::vector<VocabCard> cards;  // the page, ordered by word ignoring ASCII case
  std::int64_t matched = 0;      // the deck's cards that the search keeps
  std::int64_t total = 0;        // the deck's live cards

  bool operator==(const DeckWordsPage&) const = default;
};

// The three fields in their order, the cards as VocabCard records.
void to_json(Json& json, const DeckWordsPage& page);

// Returns the page of deck `query.deck_id` that starts `query.offset` cards into the cards the
// search keeps. A card is kept when its word or its meaning contains the trimmed search text,
// letter case ignored in any script, or when its pinyin does as pinyin is typed (joined or spaced,
// any tones or none, v for ü: pinyin_search_key). Gives InvalidInput
// for a negative offset or a limit outside 1..500, Database otherwise.
Result<DeckWordsPage> list_deck_vocab(db::DbPool& pool, const DeckWordsQuery& query);

}  // namespace talmo::vocab
