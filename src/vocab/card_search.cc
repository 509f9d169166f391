#include "vocab/card_search.h"

#include "db/card_uid.h"
#include "vocab/pinyin_search.h"

namespace talmo::vocab {
namespace {

// A word or meaning holds the search text as written or with its pinyin tone marks made plain.
bool holds(std::string_view field, const std::string& needle) {
  const std::string folded = db::normalize_card_word(field);
  return folded.find(needle) != std::string::npos ||
         without_tone_marks(folded).find(needle) != std::string::npos;
}

}  // namespace

CardSearch::CardSearch(std::string_view text)
    : folded_(db::normalize_card_word(text)), pinyin_(pinyin_search_key(text)) {}

bool CardSearch::keeps(std::string_view word, std::string_view meaning,
                       const std::optional<std::string>& pinyin) const {
  if (blank()) return true;
  return holds(word, folded_) || holds(meaning, folded_) ||
         (pinyin && !pinyin_.empty() &&
          pinyin_search_key(*pinyin).find(pinyin_) != std::string::npos);
}

}  // namespace talmo::vocab
