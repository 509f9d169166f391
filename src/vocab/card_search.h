// A search of the word lists: which cards a typed search text keeps. The deck table and the
// learner's own lists share it, so that a word is found the same way in both. Immutable once
// built; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::vocab {

class CardSearch {
 public:
  explicit CardSearch(std::string_view text);

  // True when the trimmed text is empty: every card is kept.
  bool blank() const { return folded_.empty(); }

  // True when the search is blank, or the word or the meaning contains the text with letter case
  // ignored in any script (pinyin tone marks in them made plain too), or the pinyin contains it
  // as pinyin is typed: joined or spaced, any tones or none, v for ü (pinyin_search_key).
  bool keeps(std::string_view word, std::string_view meaning,
             const std::optional<std::string>& pinyin) const;

 private:
  std::string folded_;  // as words and meanings are compared
  std::string pinyin_;  // as pinyin is compared
};

}  // namespace talmo::vocab
