/*
 * Cuts one page out of a whole list of cards held in memory. take_my_vocab_page drops the cards
 * the search refuses, counts what is left, then has take_in_order sort them by keys made from
 * their places and move one slice into the page. The place of the slice's last card leaves as
 * `next` and comes back as `after`, which is how a walk goes on.
 */
#include "vocab/my_vocab_page.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <tuple>

#include "time/format.h"
#include "vocab/card_search.h"
#include "vocab/page_bounds.h"

namespace talmo::vocab {
namespace {

// A learning card's order: a stored text that is no time sorts after every time.
using DueKey = std::tuple<bool, TimePoint, std::int64_t>;
// A mastered card's order, compared the other way round.
using MasteredKey = std::tuple<std::string, std::int64_t>;

// false sorts before true, so parsed times lead. Texts that do not parse share one TimePoint{},
// which leaves the id to order them.
DueKey due_key(const MyVocabPlace& place) {
  const std::optional<TimePoint> due = parse_stored_time(place.at);
  return {!due.has_value(), due.value_or(TimePoint{}), place.id};
}

// Compares the text as stored, without parsing; an empty one, from a card with no mastered_at,
// comes last under std::greater.
MasteredKey mastered_key(const MyVocabPlace& place) { return {place.at, place.id}; }

template <typename Key>
struct Keyed {
  Key key;
  MyVocabCard card;
};

// Orders `cards` by `key_of` under `order` and moves the asked page of them into `page`.
template <typename Key, typename Order>
void take_in_order(std::vector<MyVocabCard>& cards, MyVocabList list,
                   Key (*key_of)(const MyVocabPlace&), Order order, const MyVocabPageQuery& query,
                   MyVocabPage& page) {
  std::vector<Keyed<Key>> keyed;
  keyed.reserve(cards.size());
  // Braces evaluate left to right, so the key is read before the card is moved away.
  for (MyVocabCard& card : cards) keyed.push_back({key_of(place_in(list, card)), std::move(card)});
  std::stable_sort(keyed.begin(), keyed.end(), [&order](const Keyed<Key>& a, const Keyed<Key>& b) {
    return order(a.key, b.key);
  });
  auto first = keyed.begin();
  if (query.after) {
    // Finds the first key strictly beyond the place, so the card at that place is not repeated and
    // need not be in the list any more.
    first = std::upper_bound(
        keyed.begin(), keyed.end(), key_of(*query.after),
        [&order](const Key& after, const Keyed<Key>& card) { return order(after, card.key); });
  } else {
    // Counted from the start, so that an offset near the largest number cannot overflow.
    first += static_cast<std::ptrdiff_t>(std::min(query.offset, page.matched));
  }
  // Offset 8 and limit 5 over 10 cards: min(5, 2) stops the slice at the end of the list.
  const auto last = first + std::min<std::ptrdiff_t>(query.limit, keyed.end() - first);
  for (auto card = first; card != last; ++card) page.cards.push_back(std::move(card->card));
  // Reads the page's copy, since the card in `keyed` was moved from. back() needs a card there,
  // which a limit of at least 1 ensures whenever the slice stops short of the end.
  if (last != keyed.end()) page.next = place_in(list, page.cards.back());
}

}  // namespace

void to_json(Json& json, const MyVocabPlace& place) {
  json = Json::object();
  json["at"] = place.at;
  json["id"] = place.id;
}

Result<std::optional<MyVocabPlace>> place_from_json(const Json& json) {
  if (json.is_null()) return std::optional<MyVocabPlace>();
  if (!json.is_object() || !json.contains("at") || !json["at"].is_string() ||
      !json.contains("id") || !json["id"].is_number_integer()) {
    return AppError::invalid_input("after must be the next of an earlier page");
  }
  return std::optional<MyVocabPlace>(
      MyVocabPlace{json["at"].get<std::string>(), json["id"].get<std::int64_t>()});
}

Status check_page_query(const MyVocabPageQuery& query) {
  if (Status bounds = check_page_bounds(query.offset, query.limit); !bounds) return bounds;
  // take_in_order ignores the offset once a place is given, so the pair is refused here.
  if (query.after && query.offset != 0) {
    return AppError::invalid_input("offset and after must not be given together");
  }
  return {};
}

// Both the sort keys and `next` are built from this, so a place handed out compares equal to its
// own card's key later.
MyVocabPlace place_in(MyVocabList list, const MyVocabCard& card) {
  return {list == MyVocabList::learning ? card.due_date : card.mastered_at.value_or(""), card.id};
}

MyVocabPage take_my_vocab_page(std::vector<MyVocabCard> cards, const MyVocabPageQuery& query,
                               TimePoint now) {
  const CardSearch search(query.search);
  std::erase_if(cards, [&search](const MyVocabCard& card) {
    return !search.keeps(card.word, card.meaning, card.pinyin);
  });
  MyVocabPage page;
  // The counts must be taken after the search and before take_in_order, which moves the cards out
  // and caps the offset at `matched`.
  page.matched = static_cast<std::int64_t>(cards.size());
  page.reviewed = std::count_if(cards.begin(), cards.end(),
                                [](const MyVocabCard& card) { return card.answered; });
  if (query.list == MyVocabList::learning) {
    page.due = std::count_if(cards.begin(), cards.end(), [now](const MyVocabCard& card) {
      const std::optional<TimePoint> due = parse_stored_time(card.due_date);
      return due && *due <= now;
    });
    take_in_order(cards, query.list, &due_key, std::less<DueKey>(), query, page);
  } else {
    take_in_order(cards, query.list, &mastered_key, std::greater<MasteredKey>(), query, page);
  }
  return page;
}

}  // namespace talmo::vocab
