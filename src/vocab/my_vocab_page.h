// One page of the learner's own cards, so that a list of any length is read and drawn a screenful
// at a time: the cards a search keeps, in the learning list the due cards before the upcoming
// ones, then the asked slice. Pure functions, thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "error/result.h"
#include "time/clock.h"
#include "vocab/vocab_card.h"

namespace talmo::vocab {

enum class MyVocabList { learning, mastered };

struct MyVocabPageQuery {
  MyVocabList list = MyVocabList::learning;
  std::string search{};     // blank: every card of the list
  std::int64_t offset = 0;  // cards skipped, in the list's order
  std::int64_t limit = 100;
};

struct MyVocabPage {
  std::vector<MyVocabCard> cards;
  std::int64_t matched = 0;   // the list's cards that the search keeps
  std::int64_t due = 0;       // of those, the learning cards due at `now`; 0 for the mastered list
  std::int64_t reviewed = 0;  // of those, the cards reviewed at least once

  bool operator==(const MyVocabPage&) const = default;
};

// InvalidInput for a negative offset or a limit outside 1..500.
Status check_page_query(const MyVocabPageQuery& query);

// The page of `cards` (one list, in its stored order) that `query` asks for. A card is kept when
// its word or meaning contains the trimmed search text, letter case ignored in any script. The
// learning list is ordered by due time, the cards due at `now` first; the mastered list keeps
// its order.
MyVocabPage take_my_vocab_page(std::vector<MyVocabCard> cards, const MyVocabPageQuery& query,
                               TimePoint now);

}  // namespace talmo::vocab
