// The commands that list cards: "list_all_vocab" (every live card) and "get_my_vocab" (the day's
// new-card counters, the streak and the learner's own lists, whole or one page of one list). They
// only read. Thread-safe: each call borrows its own connections from the pool.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "host/json.h"
#include "time/clock.h"
#include "vocab/my_vocab_page.h"
#include "vocab/vocab_card.h"

namespace talmo::vocab {

struct MyVocabStats {
  std::int64_t new_cards_today = 0;  // the pet row's counter, or 0 on another UTC day
  std::int64_t new_card_cap = 0;
  std::int64_t review_streak = 0;
  std::vector<MyVocabCard>
      learning_cards;  // enrolled, not mastered, active decks; earliest due first
  std::vector<MyVocabCard> mastered_cards;  // mastered, active decks; latest mastered first
  // Only in a paged reply, whose other list is empty: what MyVocabPage counts.
  std::optional<std::int64_t> matched{};
  std::optional<std::int64_t> due{};
  std::optional<std::int64_t> reviewed{};
  std::optional<MyVocabPlace> next{};

  bool operator==(const MyVocabStats&) const = default;
};

// The five fields in their fixed order, the lists as arrays of MyVocabCard; a paged reply adds
// "matched", "due", "reviewed" and "next" (null after the last card).
void to_json(Json& json, const MyVocabStats& stats);

// The review streak computation of the learning subsystem, handed in by the caller.
using ReviewStreak = std::function<Result<std::int64_t>()>;

// "list_all_vocab": returns every live card of every deck (inactive and archived decks included),
// ordered by word ignoring ASCII case. Gives Database, or InvalidInput "vocab row is missing card
// id". Reads only.
Result<std::vector<VocabCard>> list_all_vocab(db::DbPool& pool);

// "get_my_vocab": returns the counters of the current UTC day by `clock`, the streak from
// `review_streak` (its error passed on unchanged) and the learning and mastered cards of active,
// unarchived decks. With `page`, only that page of the list it names (see take_my_vocab_page),
// read along an index when the search is blank.
// Gives Database, including for a missing pet row, or InvalidInput for a page outside
// check_page_query. Reads only; the reads are not one transaction.
Result<MyVocabStats> get_my_vocab(db::DbPool& pool, const Clock& clock,
                                  const ReviewStreak& review_streak,
                                  const std::optional<MyVocabPageQuery>& page = std::nullopt);

}  // namespace talmo::vocab
