/*
 * Lists cards and builds the learner's summary: the day's counters, the review streak and the
 * learning and mastered lists, whole or as one page. A page is cut by SQL when there is no search
 * text and the stored due times sort correctly as text; otherwise the whole list is loaded and
 * take_my_vocab_page makes the page from it. The page values stay unset when no page was asked
 * for, and the JSON writer decides by them which keys to send. The statements are pasted together
 * from shared pieces, so whole lists, pages and counts use the same filters.
 */
#include "vocab/vocab_listing.h"

#include "db/query.h"
#include "time/format.h"
#include "vocab/card_search.h"
#include "vocab/vocab_card_query.h"

namespace talmo::vocab {
namespace {

constexpr std::string_view kPetCounters =
    "SELECT new_cards_today, new_cards_date, new_card_cap FROM pet_state WHERE id = 1";

// The inner joins admit only cards with a scheduling row and an active, unarchived deck. The piece
// ends inside its WHERE clause, so each further condition must begin with AND.
#define TALMO_MY_CARDS                                                                        \
  "FROM srs_state s JOIN vocab_cards v ON v.id = s.card_id JOIN decks d ON d.id = v.deck_id " \
  "WHERE d.is_active = 1 AND d.is_archived = 0 "
// A card answered in its learning steps has no repetition yet but a last review.
#define TALMO_ANSWERED "(s.reps > 0 OR s.last_review IS NOT NULL)"
// my_card reads these columns by index 0 to 10, so the two must change together.
#define TALMO_SELECT_MY_VOCAB_CARD                                                        \
  "SELECT v.id, v.word, v.meaning, s.due_date, s.state, s.learning_step, s.mastered_at, " \
  "s.reps, v.pinyin, v.tone_marks, " TALMO_ANSWERED " " TALMO_MY_CARDS
// mastered_at alone divides the cards: each one belongs to exactly one of the two lists.
#define TALMO_LEARNING "AND s.mastered_at IS NULL "
#define TALMO_MASTERED "AND s.mastered_at IS NOT NULL "
// The card id breaks ties between equal times. Without it, cards with the same due date could
// change places between two pages and be shown twice or left out.
#define TALMO_LEARNING_ORDER "ORDER BY s.due_date, s.card_id LIMIT ?1 OFFSET ?2"
#define TALMO_MASTERED_ORDER "ORDER BY s.mastered_at DESC, s.card_id DESC LIMIT ?1 OFFSET ?2"

constexpr std::string_view kLearningCards =
    TALMO_SELECT_MY_VOCAB_CARD TALMO_LEARNING "ORDER BY s.due_date, s.card_id";
constexpr std::string_view kMasteredCards =
    TALMO_SELECT_MY_VOCAB_CARD TALMO_MASTERED "ORDER BY s.mastered_at DESC, s.card_id DESC";

// One page read along the index of its order: (due_date, card_id) and (mastered_at, card_id),
// the rowid closing each index.
constexpr std::string_view kLearningPage =
    TALMO_SELECT_MY_VOCAB_CARD TALMO_LEARNING TALMO_LEARNING_ORDER;
// The pair is compared by due date first and by id only on a tie. After card 5 of some due time
// come the cards of that same time with ids above 5, then all later times.
constexpr std::string_view kLearningPageAfter = TALMO_SELECT_MY_VOCAB_CARD TALMO_LEARNING
    "AND (s.due_date, s.card_id) > (?3, ?4) " TALMO_LEARNING_ORDER;
constexpr std::string_view kMasteredPage =
    TALMO_SELECT_MY_VOCAB_CARD TALMO_MASTERED TALMO_MASTERED_ORDER;
// This list runs downwards in both columns, so the next page holds the smaller pairs and the
// comparison is turned round.
constexpr std::string_view kMasteredPageAfter = TALMO_SELECT_MY_VOCAB_CARD TALMO_MASTERED
    "AND (s.mastered_at, s.card_id) < (?3, ?4) " TALMO_MASTERED_ORDER;

// The counts of a page, and how many learning cards hold a due time in another form than the
// scheduler's ("%Y-%m-%dT%H:%M:%SZ"), whose text order is not their time order.
constexpr std::string_view kLearningCounts =
    "SELECT COUNT(*), TOTAL(s.due_date <= ?1), TOTAL" TALMO_ANSWERED
    ", "
    "TOTAL(s.due_date NOT GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]Z')"
    " " TALMO_MY_CARDS TALMO_LEARNING;
// The constant zeros keep the column positions of the learning counts, so one reader serves both
// lists. The last zero also means that a mastered list always counts as being in text order.
constexpr std::string_view kMasteredCounts =
    "SELECT COUNT(*), 0, TOTAL" TALMO_ANSWERED ", 0 " TALMO_MY_CARDS TALMO_MASTERED;

#undef TALMO_MASTERED_ORDER
#undef TALMO_LEARNING_ORDER
#undef TALMO_MASTERED
#undef TALMO_LEARNING
#undef TALMO_SELECT_MY_VOCAB_CARD
#undef TALMO_ANSWERED
#undef TALMO_MY_CARDS

// The text the database layer gives for a query that had to return one row and returned none.
constexpr const char* kNoRow =
    "no rows returned by a query that expected to return at least one row";

struct PetCounters {
  std::int64_t new_cards_today = 0;
  std::int64_t new_card_cap = 0;
};

// Takes and gives back its own connection, so the caller holds none afterwards.
Result<PetCounters> read_pet_counters(db::DbPool& pool, const std::string& today) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto query = (*connection)->prepare(kPetCounters);
  if (!query) return std::move(query).error();
  auto row = query->step();
  if (!row) return std::move(row).error();
  if (!*row) return AppError::database(kNoRow);
  // The stored count belongs to the day in new_cards_date. If 12 new cards were counted yesterday,
  // today's number is 0; the row itself is not changed here.
  const bool counter_is_today = query->column_text(1) == today;
  return PetCounters{counter_is_today ? query->column_int64(0) : 0, query->column_int64(2)};
}

MyVocabCard my_card(const db::Statement& row) {
  return MyVocabCard{
      .id = row.column_int64(0),
      .word = row.column_text(1),
      .meaning = row.column_text(2),
      .due_date = row.column_text(3),
      .state = row.column_int64(4),
      .learning_step = row.column_int64(5),
      .mastered_at = row.column_optional_text(6),
      .reps = row.column_int64(7),
      .pinyin = row.column_optional_text(8),
      .tone_marks = row.column_optional_text(9),
      .answered = row.column_int64(10) != 0,
  };
}

// Takes a connection so that read_my_page can go on with the one it already holds instead of
// acquiring a second.
Result<std::vector<MyVocabCard>> read_my_cards(db::Connection& connection, MyVocabList list) {
  auto query = connection.prepare(list == MyVocabList::learning ? kLearningCards : kMasteredCards);
  if (!query) return std::move(query).error();
  return db::collect_rows<MyVocabCard>(*query, my_card);
}

Result<std::vector<MyVocabCard>> read_my_cards(db::DbPool& pool, MyVocabList list) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return read_my_cards(**connection, list);
}

struct PageCounts {
  MyVocabPage page;        // the counts, no cards yet
  bool text_order = true;  // the stored text order of due times is their time order
};

Result<PageCounts> read_page_counts(db::Connection& connection, MyVocabList list, TimePoint now) {
  // Only the learning statement has a parameter. Due times are compared as text, so the current
  // time must be written in the same form as the stored ones.
  auto counts = list == MyVocabList::learning
                    ? db::query_required_row(connection, kLearningCounts, format_timestamp(now))
                    : db::query_required_row(connection, kMasteredCounts);
  if (!counts) return std::move(counts).error();
  PageCounts read;
  read.page.matched = counts->column_int64(0);
  // TOTAL gives 0 where SUM would give NULL for no rows, so an empty list has zero due and
  // reviewed cards.
  read.page.due = counts->column_int64(1);
  read.page.reviewed = counts->column_int64(2);
  // One due time in another form is enough to give up the text order. "2025-03-07 23:00:00" sorts
  // before "2025-03-07T01:00:00Z", because a space comes before T, though it is the later time.
  read.text_order = counts->column_int64(3) == 0;
  return read;
}

// Reads the page along the index of the list's order, one row more than asked to learn whether
// another page follows. Fills `page.cards` and `page.next`.
Status read_indexed_page(db::Connection& connection, const MyVocabPageQuery& query,
                         MyVocabPage& page) {
  const bool learning = query.list == MyVocabList::learning;
  auto statement =
      connection.prepare(query.after ? (learning ? kLearningPageAfter : kMasteredPageAfter)
                                     : (learning ? kLearningPage : kMasteredPage));
  if (!statement) return std::move(statement).error();
  Status bound = statement->bind_all(query.limit + 1, query.offset);
  // Parameters 3 and 4 exist only in the statements that continue after a place, so they are bound
  // only when there is one.
  if (bound && query.after) {
    bound = statement->bind(3, query.after->at);
    if (bound) bound = statement->bind(4, query.after->id);
  }
  if (!bound) return bound;
  auto cards = db::collect_rows<MyVocabCard>(*statement, my_card);
  if (!cards) return std::move(cards).error();
  // With a limit of 20, up to 21 rows are read. A 21st proves that another page follows; it is
  // dropped, and the next page continues after the 20th card. With 20 rows or fewer, next stays as
  // it was. Reading the last card after the drop needs a limit of at least 1.
  if (static_cast<std::int64_t>(cards->size()) > query.limit) {
    cards->pop_back();
    page.next = place_in(query.list, cards->back());
  }
  page.cards = std::move(cards).value();
  return {};
}

// One page of one list: read along its index when every card is kept and the order of the
// stored texts is the order of the times; else from every card of the list.
Result<MyVocabPage> read_my_page(db::DbPool& pool, const MyVocabPageQuery& query, TimePoint now) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  if (CardSearch(query.search).blank()) {
    auto counts = read_page_counts(**connection, query.list, now);
    if (!counts) return std::move(counts).error();
    // When the texts do not sort by time, the counts just read are dropped too, since they rest on
    // the same text comparison. The page and its counts then come from the full list below.
    if (counts->text_order) {
      if (Status read = read_indexed_page(**connection, query, counts->page); !read) {
        return std::move(read).error();
      }
      return std::move(counts->page);
    }
  }
  // Reached with a search text or with due times in mixed forms. It costs a read of the whole
  // list, however small the page.
  auto cards = read_my_cards(**connection, query.list);
  if (!cards) return std::move(cards).error();
  return take_my_vocab_page(std::move(cards).value(), query, now);
}

}  // namespace

void to_json(Json& json, const MyVocabStats& stats) {
  json = Json::object();
  json["new_cards_today"] = stats.new_cards_today;
  json["new_card_cap"] = stats.new_card_cap;
  json["review_streak"] = stats.review_streak;
  json["learning_cards"] = stats.learning_cards;
  json["mastered_cards"] = stats.mastered_cards;
  // Each of these keys is written only when its value is set, so an answer without paging carries
  // none of them.
  if (stats.matched) json["matched"] = *stats.matched;
  if (stats.due) json["due"] = *stats.due;
  if (stats.reviewed) json["reviewed"] = *stats.reviewed;
  // Tied to matched and not to next itself: a paged answer has this key even on its last page, so
  // its absence means that no page was asked for.
  if (stats.matched) json["next"] = stats.next;
}

Result<std::vector<VocabCard>> list_all_vocab(db::DbPool& pool) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return read_live_cards(**connection);
}

Result<MyVocabStats> get_my_vocab(db::DbPool& pool, const Clock& clock,
                                  const ReviewStreak& review_streak,
                                  const std::optional<MyVocabPageQuery>& page) {
  // A bad page request is refused before the clock, the database or the streak is touched.
  if (page) {
    if (auto checked = check_page_query(*page); !checked) return std::move(checked).error();
  }
  // One reading serves both the day of the counters and the due count, so a call that runs across
  // midnight does not mix two days.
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
  if (page) {
    // Only the list asked for is filled. The other one is still sent, but empty, which says
    // nothing about how many cards it has.
    auto taken = read_my_page(pool, *page, now);
    if (!taken) return std::move(taken).error();
    (page->list == MyVocabList::learning ? stats.learning_cards : stats.mastered_cards) =
        std::move(taken->cards);
    stats.matched = taken->matched;
    stats.due = taken->due;
    stats.reviewed = taken->reviewed;
    stats.next = std::move(taken->next);
    return stats;
  }
  // Without a page both lists are read whole, and the counts of a page stay unset.
  auto learning = read_my_cards(pool, MyVocabList::learning);
  if (!learning) return std::move(learning).error();
  stats.learning_cards = std::move(learning).value();
  auto mastered = read_my_cards(pool, MyVocabList::mastered);
  if (!mastered) return std::move(mastered).error();
  stats.mastered_cards = std::move(mastered).value();
  return stats;
}

}  // namespace talmo::vocab
