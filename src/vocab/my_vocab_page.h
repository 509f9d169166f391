// One page of the learner's own cards, so that a list of any length is read and drawn a screenful
// at a time: the cards a search keeps, in the list's order, from where the page before ended (or
// at a position). Continuing from a card rather than from a position keeps a walk through the
// list true while reviews move cards in it. Pure functions, thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "error/result.h"
#include "host/json.h"
#include "time/clock.h"
#include "vocab/vocab_card.h"

namespace talmo::vocab {

// The learning list is ordered by due time, earliest first, then by id; the mastered list by the
// time mastered, latest first, then by id, highest first.
enum class MyVocabList { learning, mastered };

// A card's place in its list's order: a page continues after it.
struct MyVocabPlace {
  std::string at{};  // the card's due_date (learning) or mastered_at (mastered)
  std::int64_t id = 0;

  bool operator==(const MyVocabPlace&) const = default;
};

// {"at", "id"}.
void to_json(Json& json, const MyVocabPlace& place);
// Nothing for null; the place for {"at": text, "id": integer}; InvalidInput for anything else.
Result<std::optional<MyVocabPlace>> place_from_json(const Json& json);

struct MyVocabPageQuery {
  MyVocabList list = MyVocabList::learning;
  std::string search{};     // blank: every card of the list
  std::int64_t offset = 0;  // cards skipped, in the list's order (0 with `after`)
  std::int64_t limit = 100;
  std::optional<MyVocabPlace> after{};  // the page starts with the first card after this place
};

struct MyVocabPage {
  std::vector<MyVocabCard> cards;
  std::int64_t matched = 0;   // the list's cards that the search keeps
  std::int64_t due = 0;       // of those, the learning cards due at `now`; 0 for the mastered list
  std::int64_t reviewed = 0;  // of those, the cards answered at least once (MyVocabCard)
  std::optional<MyVocabPlace> next{};  // where the next page starts; nothing after the last card

  bool operator==(const MyVocabPage&) const = default;
};

// InvalidInput for a negative offset, a limit outside 1..500, or an offset beside `after`.
Status check_page_query(const MyVocabPageQuery& query);

// The place of `card` in `list`.
MyVocabPlace place_in(MyVocabList list, const MyVocabCard& card);

// The page of `cards` (every card of one list) that `query` asks for. A card is kept as
// CardSearch keeps it. Due times are compared as times whatever form they are stored in; a text
// that is no time comes after every time.
MyVocabPage take_my_vocab_page(std::vector<MyVocabCard> cards, const MyVocabPageQuery& query,
                               TimePoint now);

}  // namespace talmo::vocab
