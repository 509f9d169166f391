#include "vocab/vocab_listing.h"

#include "db/query.h"
#include "time/format.h"
#include "vocab/vocab_card_query.h"

namespace talmo::vocab {
namespace {

constexpr std::string_view kPetCounters =
    "SELECT new_cards_today, new_cards_date, new_card_cap FROM pet_state WHERE id = 1";

#define TALMO_SELECT_MY_VOCAB_CARD                                                 \
  "SELECT v.id, v.word, v.meaning, s.due_date, s.state, s.learning_step, "         \
  "s.mastered_at, s.reps FROM vocab_cards v JOIN srs_state s ON s.card_id = v.id " \
  "JOIN decks d ON d.id = v.deck_id WHERE d.is_active = 1 AND d.is_archived = 0 "

constexpr std::string_view kLearningCards =
    TALMO_SELECT_MY_VOCAB_CARD "AND s.mastered_at IS NULL ORDER BY s.due_date ASC";
constexpr std::string_view kMasteredCards =
    TALMO_SELECT_MY_VOCAB_CARD "AND s.mastered_at IS NOT NULL ORDER BY s.mastered_at DESC";

#undef TALMO_SELECT_MY_VOCAB_CARD

// The text the database layer gives for a query that had to return one row and returned none.
constexpr const char* kNoRow =
    "no rows returned by a query that expected to return at least one row";

struct PetCounters {
  std::int64_t new_cards_today = 0;
  std::int64_t new_card_cap = 0;
};

Result<PetCounters> read_pet_counters(db::DbPool& pool, const std::string& today) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto query = (*connection)->prepare(kPetCounters);
  if (!query) return std::move(query).error();
  auto row = query->step();
  if (!row) return std::move(row).error();
  if (!*row) return AppError::database(kNoRow);
  const bool counter_is_today = query->column_text(1) == today;
  return PetCounters{counter_is_today ? query->column_int64(0) : 0, query->column_int64(2)};
}

Result<std::vector<MyVocabCard>> read_my_cards(db::DbPool& pool, std::string_view sql) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto query = (*connection)->prepare(sql);
  if (!query) return std::move(query).error();
  return db::collect_rows<MyVocabCard>(*query, [](const db::Statement& row) {
    return MyVocabCard{
        .id = row.column_int64(0),
        .word = row.column_text(1),
        .meaning = row.column_text(2),
        .due_date = row.column_text(3),
        .state = row.column_int64(4),
        .learning_step = row.column_int64(5),
        .mastered_at = row.column_optional_text(6),
        .reps = row.column_int64(7),
    };
  });
}

}  // namespace

void to_json(Json& json, const MyVocabStats& stats) {
  json = Json::object();
  json["new_cards_today"] = stats.new_cards_today;
  json["new_card_cap"] = stats.new_card_cap;
  json["review_streak"] = stats.review_streak;
  json["learning_cards"] = stats.learning_cards;
  json["mastered_cards"] = stats.mastered_cards;
  if (stats.matched) json["matched"] = *stats.matched;
  if (stats.due) json["due"] = *stats.due;
  if (stats.reviewed) json["reviewed"] = *stats.reviewed;
}

Result<std::vector<VocabCard>> list_all_vocab(db::DbPool& pool) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return read_live_cards(**connection);
}

Result<MyVocabStats> get_my_vocab(db::DbPool& pool, const Clock& clock,
                                  const ReviewStreak& review_streak,
                                  const std::optional<MyVocabPageQuery>& page) {
  if (page) {
    if (auto checked = check_page_query(*page); !checked) return std::move(checked).error();
  }
  const TimePoint now = clock.now();
  const std::string today = format_day(now);
  auto counters = read_pet_counters(pool, today);
  if (!counters) return std::move(counters).error();
  auto streak = review_streak();
  if (!streak) return std::move(streak).error();
  MyVocabStats stats;
  stats.new_cards_today = counters->new_cards_today;
  stats.new_card_cap = counters->new_card_cap;
  stats.review_streak = *streak;
  if (!page || page->list == MyVocabList::learning) {
    auto learning = read_my_cards(pool, kLearningCards);
    if (!learning) return std::move(learning).error();
    stats.learning_cards = std::move(learning).value();
  }
  if (!page || page->list == MyVocabList::mastered) {
    auto mastered = read_my_cards(pool, kMasteredCards);
    if (!mastered) return std::move(mastered).error();
    stats.mastered_cards = std::move(mastered).value();
  }
  if (page) {
    auto& listed =
        page->list == MyVocabList::learning ? stats.learning_cards : stats.mastered_cards;
    MyVocabPage taken = take_my_vocab_page(std::move(listed), *page, now);
    listed = std::move(taken.cards);
    stats.matched = taken.matched;
    stats.due = taken.due;
    stats.reviewed = taken.reviewed;
  }
  return stats;
}

}  // namespace talmo::vocab
