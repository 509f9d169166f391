#include "vocab/my_vocab_page.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>

#include "db/card_uid.h"
#include "time/format.h"

namespace talmo::vocab {
namespace {

constexpr std::int64_t kMaxLimit = 500;

bool holds(const std::string& field, const std::string& needle) {
  return db::normalize_card_word(field).find(needle) != std::string::npos;
}

struct DueCard {
  std::optional<TimePoint> due;  // none when the stored text is not a time: after every time
  MyVocabCard card;
};

// A time as the scheduler stores it ("%Y-%m-%dT%H:%M:%SZ"): its text order is its time order.
bool stored_form(const std::string& text) {
  return text.size() == 20 && text[10] == 'T' && text[19] == 'Z';
}

// Earliest due first, the due cards thus before the upcoming ones; returns how many are due.
std::int64_t order_by_due(std::vector<MyVocabCard>& cards, TimePoint now) {
  if (std::all_of(cards.begin(), cards.end(),
                  [](const MyVocabCard& card) { return stored_form(card.due_date); })) {
    // The usual case, read in due order already: no time is parsed.
    const auto by_text = [](const MyVocabCard& a, const MyVocabCard& b) {
      return a.due_date < b.due_date;
    };
    if (!std::is_sorted(cards.begin(), cards.end(), by_text)) {
      std::stable_sort(cards.begin(), cards.end(), by_text);
    }
    const std::string now_text = format_timestamp(now);
    return std::partition_point(
               cards.begin(), cards.end(),
               [&now_text](const MyVocabCard& card) { return card.due_date <= now_text; }) -
           cards.begin();
  }
  std::vector<DueCard> keyed;
  keyed.reserve(cards.size());
  for (MyVocabCard& card : cards) {
    keyed.push_back({parse_stored_time(card.due_date), std::move(card)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const DueCard& a, const DueCard& b) {
    if (!a.due || !b.due) return a.due.has_value() && !b.due.has_value();
    return *a.due < *b.due;
  });
  std::int64_t due = 0;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    if (keyed[i].due && *keyed[i].due <= now) ++due;
    cards[i] = std::move(keyed[i].card);
  }
  return due;
}

}  // namespace

Status check_page_query(const MyVocabPageQuery& query) {
  if (query.offset < 0) return AppError::invalid_input("offset must not be negative");
  if (query.limit < 1 || query.limit > kMaxLimit) {
    return AppError::invalid_input("limit must be between 1 and 500");
  }
  return {};
}

MyVocabPage take_my_vocab_page(std::vector<MyVocabCard> cards, const MyVocabPageQuery& query,
                               TimePoint now) {
  const std::string needle = db::normalize_card_word(query.search);
  if (!needle.empty()) {
    std::erase_if(cards, [&needle](const MyVocabCard& card) {
      return !holds(card.word, needle) && !holds(card.meaning, needle);
    });
  }
  MyVocabPage page;
  page.matched = static_cast<std::int64_t>(cards.size());
  page.reviewed = std::count_if(cards.begin(), cards.end(),
                                [](const MyVocabCard& card) { return card.reps > 0; });
  if (query.list == MyVocabList::learning) page.due = order_by_due(cards, now);
  // Counted from `first`, so that an offset near the largest number cannot overflow.
  const auto first = static_cast<std::ptrdiff_t>(std::min(query.offset, page.matched));
  const auto last =
      first + static_cast<std::ptrdiff_t>(std::min(query.limit, page.matched - first));
  if (first < last) {
    page.cards.assign(std::make_move_iterator(cards.begin() + first),
                      std::make_move_iterator(cards.begin() + last));
  }
  return page;
}

}  // namespace talmo::vocab
