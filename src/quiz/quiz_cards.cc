/*
 * Reads cards and wrong answers for quizzes from the vocabulary tables. The SQL texts are joined
 * at compile time from macros, and read_rows carries the list queries through one path: lease a
 * connection, prepare, bind, collect. The two random picks add random_card on top, which turns the
 * rows into one card or none. Wrong answers need a second step in memory: the query reads more
 * candidates than were asked for, and a filter keeps those whose meanings don't clash. Nothing is
 * kept between calls, and a failed step ends the call with its error.
 */
#include "quiz/quiz_cards.h"

#include <algorithm>
#include <limits>

#include "db/query.h"
#include "quiz/meaning_overlap.h"
#include "time/format.h"
#include "vocab/vocab_card_query.h"

namespace talmo::quiz {
namespace {

// A macro and not a constant, because only string literals join with their neighbours at compile
// time.
#define TALMO_ACTIVE_DECKS "(SELECT id FROM decks WHERE is_active = 1 AND is_archived = 0)"

// The random picks read no mastered_at: they never pick a mastered card.
#define TALMO_RANDOM_CARD_COLUMNS                                                            \
  "SELECT v.id, v.word, v.meaning, v.example, v.example_vi, v.phon_br, v.phon_n_am, v.pos, " \
  "v.uk_audio, v.us_audio, v.image, v.pinyin, v.tone_marks, v.deck_id, s.due_date, s.reps, " \
  "s.lapses, NULL AS mastered_at\n"                                                          \
  "FROM vocab_cards v JOIN srs_state s ON s.card_id = v.id\n"

// Lists the same columns in the same order as the macro above, since both feed
// vocab::card_from_row. Due dates are compared as text, so ?1 must have the stored timestamp form,
// in which text order is time order.
constexpr std::string_view kDueCards =
    "SELECT v.id, v.word, v.meaning, v.example, v.example_vi, v.phon_br, v.phon_n_am, v.pos, "
    "v.uk_audio, v.us_audio, v.image, v.pinyin, v.tone_marks, v.deck_id,\n"
    "s.due_date, s.reps, s.lapses, s.mastered_at\n"
    "FROM vocab_cards v\n"
    "JOIN srs_state s ON s.card_id = v.id\n"
    "WHERE s.due_date <= ?1\n"
    "AND v.deck_id IN " TALMO_ACTIVE_DECKS
    "\n"
    "ORDER BY s.due_date ASC\n"
    "LIMIT 20";

// ?1 is the present time and ?2 the row limit. TRIM makes a word or meaning of spaces alone count
// as blank; a NULL one is dropped too, because comparing NULL gives no true result.
constexpr std::string_view kRandomDueCard = TALMO_RANDOM_CARD_COLUMNS
    "WHERE s.due_date <= ?1\n"
    "AND s.mastered_at IS NULL\n"
    "AND v.deck_id IN " TALMO_ACTIVE_DECKS
    "\n"
    "AND TRIM(v.word) != '' AND TRIM(v.meaning) != ''\n"
    "ORDER BY RANDOM() LIMIT ?2";

// With no time to bind, the row limit is ?1 here, not ?2.
constexpr std::string_view kRandomActiveCard = TALMO_RANDOM_CARD_COLUMNS
    "WHERE s.mastered_at IS NULL\n"
    "AND v.deck_id IN " TALMO_ACTIVE_DECKS
    "\n"
    "AND TRIM(v.word) != '' AND TRIM(v.meaning) != ''\n"
    "ORDER BY RANDOM() LIMIT ?1";

// EXISTS gives one row holding 0 or 1 whatever the id, so an unknown card reads as 0 and not as an
// empty result.
constexpr std::string_view kIsCardActive =
    "SELECT EXISTS(\n"
    "SELECT 1 FROM vocab_cards\n"
    "WHERE id = ?1 AND deck_id IN " TALMO_ACTIVE_DECKS
    "\n"
    ")";

// A card's word without a trailing sense label ("close (adj)" reads "close"), in lower case.
#define TALMO_SPOKEN_WORD(column)                                                    \
  "lower(CASE WHEN " column " LIKE '% (%)' THEN substr(" column ", 1, instr(" column \
  ", ' (') - 1) "                                                                    \
  "ELSE " column " END)"

// A card spelt as the asked one (another sense of it, or the word in another deck) is left out:
// its meaning is a right answer for that spelling, never a wrong one. Each row carries the asked
// card's meaning, so that candidates sharing its words can be left out as well.
constexpr std::string_view kDistractorCandidates =
    "SELECT id, meaning, (SELECT meaning FROM vocab_cards WHERE id = ?1) FROM vocab_cards\n"
    "WHERE id != ?1 AND deleted_at IS NULL\n"
    "AND " TALMO_SPOKEN_WORD("word") " IS NOT (SELECT " TALMO_SPOKEN_WORD("word")
    " FROM vocab_cards WHERE id = ?1)\n"
    "ORDER BY (deck_id = (SELECT deck_id FROM vocab_cards WHERE id = ?1)) DESC, RANDOM()\n"
    "LIMIT ?2";

#undef TALMO_SPOKEN_WORD

#undef TALMO_RANDOM_CARD_COLUMNS
#undef TALMO_ACTIVE_DECKS

// Binds `args` to ?1, ?2 and so on in the order given, so callers must pass them in the order the
// SQL numbers them.
template <typename T, typename FromRow, typename... Args>
Result<std::vector<T>> read_rows(db::DbPool& pool, std::string_view sql, FromRow from_row,
                                 const Args&... args) {
  // Declared before the statement so that it is destroyed after it: the connection must outlive
  // the query that runs on it.
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<db::Statement> query = (*lease)->prepare(sql);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(args...); !bound) return std::move(bound).error();
  return db::collect_rows<T>(*query, from_row);
}

// Expects `sql` to limit itself to one row through `args`; further rows would be read and dropped.
// No row is a success holding an empty optional, not an error.
template <typename... Args>
Result<std::optional<vocab::VocabCard>> random_card(db::DbPool& pool, std::string_view sql,
                                                    const Args&... args) {
  Result<std::vector<vocab::VocabCard>> cards =
      read_rows<vocab::VocabCard>(pool, sql, vocab::card_from_row, args...);
  if (!cards) return std::move(cards).error();
  if (cards->empty()) return std::optional<vocab::VocabCard>();
  return std::optional<vocab::VocabCard>(std::move(cards->front()));
}

// Candidates read for each distractor asked for: enough that some remain once those whose
// meanings overlap the answer's or each other's are left out.
constexpr std::int64_t kCandidatesPerDistractor = 8;
// Lowest number of candidates read, which matters for small requests: 5 distractors or fewer give
// at most 5 * 8 = 40, while 6 give 48 and pass it.
constexpr std::int64_t kMinimumCandidates = 40;

// One row of kDistractorCandidates. The asked meaning is the same in each row of a read, which
// spares the filter a second query.
struct DistractorCandidate {
  DistractorItem item;
  std::string asked_meaning;
};

// The column numbers follow the SELECT list of kDistractorCandidates and must change with it.
DistractorCandidate candidate_from_row(const db::Statement& row) {
  return DistractorCandidate{
      .item = {.card_id = row.column_int64(0), .meaning = row.column_text(1)},
      .asked_meaning = row.column_text(2)};
}

// The first `count` candidates, in their order, whose meanings share no gloss with the answer's
// nor with one taken before them.
std::vector<DistractorItem> unambiguous(std::vector<DistractorCandidate> candidates,
                                        std::size_t count) {
  // Greedy, so order decides: with "áo khoác", "áo khoác ngắn" and "váy đầm" as candidates, the
  // first is taken, the second overlaps it and is skipped, and the third is taken. Asking for 3
  // then gives 2.
  std::vector<DistractorItem> taken;
  for (DistractorCandidate& candidate : candidates) {
    if (taken.size() == count) break;
    // Takes the other meaning as a plain string, so that it serves both the asked meaning and,
    // through the projection below, the items already taken.
    const auto overlaps = [&](const std::string& meaning) {
      return meanings_overlap(candidate.item.meaning, meaning);
    };
    if (overlaps(candidate.asked_meaning)) continue;
    if (std::ranges::any_of(taken, overlaps, &DistractorItem::meaning)) continue;
    // Moved only after both checks, which still read the candidate's meaning.
    taken.push_back(std::move(candidate.item));
  }
  return taken;
}

}  // namespace

void to_json(Json& json, const DistractorItem& item) {
  json = Json{{"card_id", item.card_id}, {"meaning", item.meaning}};
}

Result<std::vector<vocab::VocabCard>> get_due_cards(db::DbPool& pool, const Clock& clock) {
  return read_rows<vocab::VocabCard>(pool, kDueCards, vocab::card_from_row,
                                     format_timestamp(clock.now()));
}

// The arguments follow the placeholders: time for ?1, then the limit for ?2.
Result<std::optional<vocab::VocabCard>> get_random_due_card(db::DbPool& pool, const Clock& clock) {
  return random_card(pool, kRandomDueCard, format_timestamp(clock.now()), std::int64_t{1});
}

Result<std::optional<vocab::VocabCard>> get_random_active_card(db::DbPool& pool) {
  return random_card(pool, kRandomActiveCard, std::int64_t{1});
}

Result<bool> is_card_active(db::DbPool& pool, std::int64_t card_id) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<std::int64_t> active = db::query_integer(**lease, kIsCardActive, card_id);
  if (!active) return std::move(active).error();
  return *active != 0;
}

// An unknown `exclude_card_id` leaves no card out by spelling: the subquery gives NULL, and IS
// NOT, unlike !=, is true when a word is compared with it.
Result<std::vector<DistractorItem>> get_distractors(db::DbPool& pool, std::int64_t exclude_card_id,
                                                    std::int64_t count) {
  // Must come first: SQLite takes a negative LIMIT as no limit, and the cast to size_t below would
  // turn a negative count into a huge one.
  if (count <= 0) return std::vector<DistractorItem>();
  // The largest count whose product with 8 still fits in 64 bits; signed overflow would be
  // undefined behaviour.
  constexpr std::int64_t kMostCounted =
      std::numeric_limits<std::int64_t>::max() / kCandidatesPerDistractor;
  // A count of 3 gives max(24, 40) = 40 and a count of 10 gives 80; counts above kMostCounted are
  // capped instead of multiplied.
  const std::int64_t candidates =
      count > kMostCounted ? std::numeric_limits<std::int64_t>::max()
                           : std::max(count * kCandidatesPerDistractor, kMinimumCandidates);
  Result<std::vector<DistractorCandidate>> read = read_rows<DistractorCandidate>(
      pool, kDistractorCandidates, candidate_from_row, exclude_card_id, candidates);
  if (!read) return std::move(read).error();
  return unambiguous(std::move(*read), static_cast<std::size_t>(count));
}

}  // namespace talmo::quiz
