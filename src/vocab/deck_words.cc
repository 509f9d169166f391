#include "vocab/deck_words.h"

#include <utility>

#include "vocab/card_search.h"
#include "vocab/page_bounds.h"
#include "vocab/vocab_card_query.h"

namespace talmo::vocab {

void to_json(Json& json, const DeckWordsPage& page) {
  json = Json::object();
  json["cards"] = page.cards;
  json["matched"] = page.matched;
  json["total"] = page.total;
}

Result<DeckWordsPage> list_deck_vocab(db::DbPool& pool, const DeckWordsQuery& query) {
  if (Status bounds = check_page_bounds(query.offset, query.limit); !bounds) {
    return std::move(bounds).error();
  }
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto cards = read_live_deck_cards(**connection, query.deck_id);
  if (!cards) return std::move(cards).error();

  DeckWordsPage page;
  page.total = static_cast<std::int64_t>(cards->size());
  const CardSearch search(query.search);
  for (VocabCard& card : *cards) {
    if (!search.keeps(card.word, card.meaning, card.pinyin)) continue;
    const std::int64_t position = page.matched++;
    if (position >= query.offset && position - query.offset < query.limit) {
      page.cards.push_back(std::move(card));
    }
  }
  return page;
}

}  // namespace talmo::vocab
