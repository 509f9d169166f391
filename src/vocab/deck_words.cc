#include "vocab/deck_words.h"

#include <array>
#include <utility>

#include "db/card_uid.h"
#include "vocab/vocab_card_query.h"

namespace talmo::vocab {
namespace {

constexpr std::int64_t kMaxLimit = 500;

// Pinyin vowels with their tone marks and the plain vowel a learner types instead.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kToneMarked = {{
    {"\u0101", "a"},      {"\u00E1", "a"},      {"\u01CE", "a"},      {"\u00E0", "a"},
    {"\u0113", "e"},      {"\u00E9", "e"},      {"\u011B", "e"},      {"\u00E8", "e"},
    {"\u012B", "i"},      {"\u00ED", "i"},      {"\u01D0", "i"},      {"\u00EC", "i"},
    {"\u014D", "o"},      {"\u00F3", "o"},      {"\u01D2", "o"},      {"\u00F2", "o"},
    {"\u016B", "u"},      {"\u00FA", "u"},      {"\u01D4", "u"},      {"\u00F9", "u"},
    {"\u01D6", "\u00FC"}, {"\u01D8", "\u00FC"}, {"\u01DA", "\u00FC"}, {"\u01DC", "\u00FC"},
}};

std::string without_tone_marks(std::string text) {
  for (const auto& [marked, plain] : kToneMarked) {
    for (auto at = text.find(marked); at != std::string::npos; at = text.find(marked, at)) {
      text.replace(at, marked.size(), plain);
    }
  }
  return text;
}

bool holds(const std::optional<std::string>& field, const std::string& needle) {
  if (!field) return false;
  const std::string folded = db::normalize_card_word(*field);
  return folded.find(needle) != std::string::npos ||
         without_tone_marks(folded).find(needle) != std::string::npos;
}

bool kept(const VocabCard& card, const std::string& needle) {
  return holds(card.word, needle) || holds(card.meaning, needle) || holds(card.pinyin, needle);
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
  const std::string needle = db::normalize_card_word(query.search);
  for (VocabCard& card : *cards) {
    if (!needle.empty() && !kept(card, needle)) continue;
    const std::int64_t position = page.matched++;
    if (position >= query.offset && position < query.offset + query.limit) {
      page.cards.push_back(std::move(card));
    }
  }
  return page;
}

}  // namespace talmo::vocab
