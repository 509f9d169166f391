#include "vocab/deck_words.h"

#include <utility>

#include "db/card_uid.h"
#include "vocab/pinyin_search.h"
#include "vocab/vocab_card_query.h"

namespace talmo::vocab {
namespace {

constexpr std::int64_t kMaxLimit = 500;

// A word or meaning holds the search text as written or with its pinyin tone marks made plain.
bool holds(const std::optional<std::string>& field, const std::string& needle) {
  if (!field) return false;
  const std::string folded = db::normalize_card_word(*field);
  return folded.find(needle) != std::string::npos ||
         without_tone_marks(folded).find(needle) != std::string::npos;
}

// The search text twice: as words and meanings are compared, and as pinyin is.
struct Needle {
  std::string folded;
  std::string pinyin;
};

bool kept(const VocabCard& card, const Needle& needle) {
  return holds(card.word, needle.folded) || holds(card.meaning, needle.folded) ||
         (card.pinyin && !needle.pinyin.empty() &&
          pinyin_search_key(*card.pinyin).find(needle.pinyin) != std::string::npos);
}

}  // namespace

void to_json(Json& json, const DeckWordsPage& page) {
  json = Json::object();
  json["cards"] = page.cards;
  json["matched"] = page.matched;
  json["total"] = page.total;
}

Result<DeckWordsPage> list_deck_vocab(db::DbPool& pool, const DeckWordsQuery& query) {
  if (query.offset < 0) return AppError::invalid_input("offset must not be negative");
  if (query.limit < 1 || query.limit > kMaxLimit) {
    return AppError::invalid_input("limit must be between 1 and 500");
  }
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto cards = read_live_deck_cards(**connection, query.deck_id);
  if (!cards) return std::move(cards).error();

  DeckWordsPage page;
  page.total = static_cast<std::int64_t>(cards->size());
  const Needle needle{db::normalize_card_word(query.search), pinyin_search_key(query.search)};
  for (VocabCard& card : *cards) {
    if (!needle.folded.empty() && !kept(card, needle)) continue;
    const std::int64_t position = page.matched++;
    if (position >= query.offset && position - query.offset < query.limit) {
      page.cards.push_back(std::move(card));
    }
  }
  return page;
}

}  // namespace talmo::vocab
