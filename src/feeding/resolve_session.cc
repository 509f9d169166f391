/*
 * Decides what a feeding request gets: the newest open session, a new session of due cards, a
 * practice session, or a reply saying why there is nothing. resolve tries these in that order, and
 * an earlier step that yields a reply ends the search. The whole decision runs in one transaction
 * with one reading of the clock, both carried in Resolution, so sweeping, quota counting and
 * session creation belong together. The queries at the top differ mainly in which srs_state rows
 * they admit; get_next_due_time and the two load functions expose single figures from the same
 * tables.
 */
#include "feeding/resolve_session.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "db/in_transaction.h"
#include "db/query.h"
#include "feeding/session_store.h"
#include "pet/pet_state.h"
#include "time/format.h"

namespace talmo::feeding {
namespace {

// Kept as a macro so that adjacent string literals join into one constexpr query.
// session_card_from_row reads these columns by position, so the order must match it and
// kEnrolledCard in new_words.cc.
#define TALMO_SESSION_CARD_COLUMNS \
  "SELECT v.id, v.word, v.meaning, v.example, v.example_vi, s.due_date, s.reps, s.lapses\n"

// Ends inside the WHERE clause, so each user adds its own conditions starting with "AND". The rows
// are scheduled cards of active, unarchived decks; a card never enrolled does not appear.
#define TALMO_STUDY_CARDS                    \
  "FROM srs_state s\n"                       \
  "JOIN vocab_cards v ON v.id = s.card_id\n" \
  "JOIN decks d ON d.id = v.deck_id\n"       \
  "WHERE d.is_active = 1 AND d.is_archived = 0\n"

// A session expiring exactly at ?1 is no longer open, since the comparison is strict. With several
// open sessions the latest created wins, which is how a session just built from new words is the
// one resumed next.
constexpr std::string_view kNewestOpenSession =
    "SELECT id, session_type, source FROM feeding_sessions\n"
    "WHERE completed_at IS NULL AND expired_at IS NULL AND expires_at > ?1\n"
    "ORDER BY created_at DESC LIMIT 1";

// The open items of a session given up for a changed word, as their cards stand now; deleted
// cards drop out.
constexpr std::string_view kLiveOpenItemCards = TALMO_SESSION_CARD_COLUMNS
    "FROM feeding_session_items i\n"
    "JOIN vocab_cards v ON v.id = i.card_id\n"
    "JOIN srs_state s ON s.card_id = v.id\n"
    "WHERE i.session_id = ?1 AND i.submitted_at IS NULL AND v.deleted_at IS NULL\n"
    "ORDER BY i.position ASC";

// The numbered parameters let the id be bound first and the time second, although ?2 comes first
// in the text.
constexpr std::string_view kCompleteSession =
    "UPDATE feeding_sessions SET completed_at = ?2 WHERE id = ?1";

// Setting expired_at takes the session out of kNewestOpenSession, so it cannot be resumed again.
constexpr std::string_view kExpireSession =
    "UPDATE feeding_sessions SET expired_at = ?2 WHERE id = ?1";

constexpr std::string_view kSelectQuota =
    "SELECT new_cards_today, new_cards_date FROM pet_state WHERE id = 1";

constexpr std::string_view kSelectCap = "SELECT new_card_cap FROM pet_state WHERE id = 1";

// Walks the due-date index in order: CROSS JOIN fixes the join order and "+" keeps the planner off
// the mastered index (NULL for nearly every row).
#define TALMO_DUE_STUDY_CARDS                      \
  "FROM srs_state s\n"                             \
  "CROSS JOIN vocab_cards v ON v.id = s.card_id\n" \
  "CROSS JOIN decks d ON d.id = v.deck_id\n"       \
  "WHERE d.is_active = 1 AND d.is_archived = 0\n"  \
  "AND s.due_date <= ?1 AND +s.mastered_at IS NULL\n"

// A card in state 0 whose learning step is above 0 has already been started, so it belongs here
// and costs no quota.
constexpr std::string_view kDueReviewCards = TALMO_SESSION_CARD_COLUMNS TALMO_DUE_STUDY_CARDS
    "AND (s.state > 0 OR s.learning_step > 0)\n"
    "ORDER BY s.due_date ASC LIMIT ?2";

// Admits only untouched New cards. Its state and step conditions exclude what kDueReviewCards
// admits, so one card cannot land in both lists of a session.
constexpr std::string_view kDueNewCards = TALMO_SESSION_CARD_COLUMNS TALMO_DUE_STUDY_CARDS
    "AND s.state = 0 AND s.learning_step = 0\n"
    "ORDER BY s.due_date ASC LIMIT ?2";

// SQLite evaluates every right-hand side against the old row, so the CASE still sees the previous
// new_cards_date although the same statement overwrites it. With 3 stored and 2 added, the result
// is 5 on the same day and 2 on a new day.
constexpr std::string_view kCountNewCardsTaken =
    "UPDATE pet_state SET new_cards_today = CASE WHEN new_cards_date = ?1\n"
    "THEN new_cards_today + ?2 ELSE ?2 END, new_cards_date = ?1 WHERE id = 1";

// Weakest first: a lapse, a high difficulty or a low rating since ?2; then due soon; then reviewed
// before; then the rest.
constexpr std::string_view kPracticeCards = TALMO_SESSION_CARD_COLUMNS
    "FROM vocab_cards v\n"
    "JOIN srs_state s ON s.card_id = v.id\n"
    "WHERE s.due_date > ?1 AND +s.mastered_at IS NULL\n"
    "AND v.deck_id IN (SELECT id FROM decks WHERE is_active = 1 AND is_archived = 0)\n"
    "ORDER BY CASE\n"
    "  WHEN s.lapses > 0 OR s.difficulty >= 7.0 OR EXISTS (SELECT 1 FROM review_log r\n"
    "    WHERE r.card_id = v.id AND r.reviewed_at >= ?2 AND r.rating IN (1, 2)) THEN 0\n"
    "  WHEN s.due_date <= ?3 THEN 1\n"
    "  WHEN s.reps > 0 THEN 2\n"
    "  ELSE 3 END ASC,\n"
    "s.due_date ASC, s.last_review IS NULL, s.last_review DESC, RANDOM()\n"
    "LIMIT ?4";

// Together with kCountMastered this splits the scheduled cards of the studied decks in two; both
// at 0 means that no such card exists.
constexpr std::string_view kCountUnmastered =
    "SELECT COUNT(*) AS count\n" TALMO_STUDY_CARDS "AND s.mastered_at IS NULL";

constexpr std::string_view kCountMastered =
    "SELECT COUNT(*) AS count\n" TALMO_STUDY_CARDS "AND s.mastered_at IS NOT NULL";

// MIN over no rows still returns one row holding NULL, so having nothing scheduled reads as an
// absent time and not as a missing row. Untouched New cards are left out.
constexpr std::string_view kNextDue = "SELECT MIN(s.due_date) AS next_due\n" TALMO_STUDY_CARDS
                                      "AND s.mastered_at IS NULL\n"
                                      "AND (s.state > 0 OR s.learning_step > 0)";

#undef TALMO_DUE_STUDY_CARDS
#undef TALMO_STUDY_CARDS
#undef TALMO_SESSION_CARD_COLUMNS

// At 2025-03-17T12:00:00Z, ratings of 1 or 2 count from 2025-03-10T12:00:00Z on.
constexpr std::chrono::days kLowRatingWindow{7};
// At that same moment, cards due up to 2025-03-19T12:00:00Z rank as due soon.
constexpr std::chrono::days kSoonWindow{2};

// The type and source are kept because a replacement session takes them over.
struct OpenSession {
  std::string id;
  std::string session_type;
  std::string source;
};

// The one call's transaction and times.
struct Resolution {
  // A reference to the borrowed connection, so a Resolution must not outlive the transaction it
  // was made in.
  db::Connection& connection;
  TimePoint now;
  // The text forms of now, made once, so that each statement compares against and writes the same
  // instant and day.
  std::string now_text;
  std::string today;
};

// Binds the arguments to ?1, ?2 and so on in the order given, so callers must pass them in the
// query's numbering.
template <typename... Args>
Result<std::vector<SessionCardRow>> session_cards(db::Connection& connection, std::string_view sql,
                                                  const Args&... args) {
  Result<db::Statement> query = connection.prepare(sql);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(args...); !bound) return std::move(bound).error();
  return db::collect_rows<SessionCardRow>(*query, session_card_from_row);
}

// An empty optional means that no session is open; errors are kept for failures of the query and
// for a row without an id.
Result<std::optional<OpenSession>> newest_open_session(const Resolution& r) {
  Result<db::Statement> query = r.connection.prepare(kNewestOpenSession);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, r.now_text); !bound) return std::move(bound).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  if (!*found) return std::optional<OpenSession>();
  // Read as optional so that a NULL id becomes an error here, before later statements use it to
  // find the session.
  std::optional<std::string> id = query->column_optional_text(0);
  if (!id) return AppError::invalid_session_state("active session is missing id");
  return std::optional<OpenSession>(
      OpenSession{*std::move(id), query->column_text(1), query->column_text(2)});
}

// Any type other than practice is answered as a due review. Sessions made from new words are
// stored with the due-review type, so they take that path as well.
FeedingSessionResponse session_reply(std::string_view session_type, std::string id,
                                     std::vector<FeedingCardPreview> cards) {
  if (session_type == kPracticeType) return PracticeSession{std::move(id), std::move(cards)};
  return DueReviewSession{std::move(id), std::move(cards)};
}

// Builds the session and replies with its items.
Result<FeedingSessionResponse> new_session(const Resolution& r,
                                           const std::vector<SessionCardRow>& rows,
                                           std::string_view session_type, std::string_view source) {
  // Creates first and then loads by the new id, so a fresh session and a resumed one build their
  // cards through the same load_session_items.
  Result<std::string> id = create_feeding_session(r.connection, r.now, rows, session_type, source);
  if (!id) return std::move(id).error();
  Result<std::vector<FeedingCardPreview>> cards = load_session_items(r.connection, *id);
  if (!cards) return std::move(cards).error();
  return session_reply(session_type, *std::move(id), *std::move(cards));
}

// A session whose open item asks about a word since edited or deleted is expired, so that every
// window asks again, and replaced by one asking its other open words as they are now. The
// replacement takes nothing from the new-card quota: its cards were taken once already, and a
// word edited mid-quiz must not push its own question out of the day's session.
Result<std::optional<FeedingSessionResponse>> replace_outdated(const Resolution& r,
                                                               const OpenSession& session) {
  // Expired before anything else, so the old session is closed even if no replacement follows.
  if (Status expired = db::run_statement(r.connection, kExpireSession, session.id, r.now_text);
      !expired) {
    return std::move(expired).error();
  }
  // Still finds the items after the expiry, because the query selects by session id and does not
  // look at the session's own state.
  Result<std::vector<SessionCardRow>> rows =
      session_cards(r.connection, kLiveOpenItemCards, session.id);
  if (!rows) return std::move(rows).error();
  // All open words were deleted or lost their schedule. The empty result sends resolve on to pick
  // cards as if no session had been open.
  if (rows->empty()) return std::optional<FeedingSessionResponse>();
  Result<FeedingSessionResponse> replacement =
      new_session(r, *rows, session.session_type, session.source);
  if (!replacement) return std::move(replacement).error();
  return std::optional<FeedingSessionResponse>(*std::move(replacement));
}

// The resumed session's reply (or its replacement when a word of it changed), or nothing when it
// has no open item left; it is then completed.
Result<std::optional<FeedingSessionResponse>> resume(const Resolution& r,
                                                     const OpenSession& session) {
  // Checked before the items are loaded, so a session with a changed word is replaced and its old
  // questions are not returned.
  Result<bool> outdated = has_outdated_item(r.connection, session.id);
  if (!outdated) return std::move(outdated).error();
  if (*outdated) return replace_outdated(r, session);
  Result<std::vector<FeedingCardPreview>> cards = load_session_items(r.connection, session.id);
  if (!cards) return std::move(cards).error();
  // No open item is left, so the session is marked completed, not expired, and the empty result
  // lets resolve look for new cards in the same call.
  if (cards->empty()) {
    if (Status completed =
            db::run_statement(r.connection, kCompleteSession, session.id, r.now_text);
        !completed) {
      return std::move(completed).error();
    }
    return std::optional<FeedingSessionResponse>();
  }
  return std::optional<FeedingSessionResponse>(
      session_reply(session.session_type, session.id, *std::move(cards)));
}

// The stored count belongs to the stored day; passing today lets a count from an earlier day read
// as 0 without writing to the row.
Result<std::int64_t> new_cards_taken(const Resolution& r) {
  Result<db::Statement> quota = db::query_required_row(r.connection, kSelectQuota);
  if (!quota) return std::move(quota).error();
  return pet::new_cards_taken_today(quota->column_text(1), quota->column_int64(0), r.today);
}

// The due learning and review cards, earliest first, topped up with due new cards within today's
// quota; the new cards taken are counted against the quota.
Result<std::vector<SessionCardRow>> pick_due_session_cards(const Resolution& r) {
  Result<std::int64_t> taken = new_cards_taken(r);
  if (!taken) return std::move(taken).error();
  Result<std::int64_t> cap = load_new_card_cap(r.connection);
  if (!cap) return std::move(cap).error();
  // The cap may have been lowered below what was already taken: cap 5 with 8 taken gives 0, not
  // -3. A negative value must not reach the query, since SQLite reads a negative LIMIT as no
  // limit.
  const std::int64_t remaining = std::max<std::int64_t>(0, *cap - *taken);

  Result<std::vector<SessionCardRow>> list =
      session_cards(r.connection, kDueReviewCards, r.now_text, kSessionSize);
  if (!list) return list;
  const auto size = static_cast<std::int64_t>(list->size());
  // With a full list or no quota left, the new cards are neither queried nor counted.
  if (remaining == 0 || size >= kSessionSize) return list;

  // The limit is the smaller of the free places and the quota left: 3 places with 5 left asks for
  // 3, and 3 places with 2 left asks for 2.
  Result<std::vector<SessionCardRow>> fresh = session_cards(
      r.connection, kDueNewCards, r.now_text, std::min(kSessionSize - size, remaining));
  if (!fresh) return fresh;
  // Counts the cards actually found, which may be fewer than asked for. The update shares the
  // transaction with the session creation that follows.
  if (!fresh->empty()) {
    if (Status counted = db::run_statement(r.connection, kCountNewCardsTaken, r.today,
                                           static_cast<std::int64_t>(fresh->size()));
        !counted) {
      return std::move(counted).error();
    }
  }
  // New cards go after the learning and review cards; the joined list is not sorted again by due
  // date.
  list->insert(list->end(), std::make_move_iterator(fresh->begin()),
               std::make_move_iterator(fresh->end()));
  return list;
}

// The query asks for due dates strictly after now, so due new cards held back by the quota do not
// slip in as practice. The arguments fill ?1 to ?4: now, the start of the low-rating window, the
// end of the due-soon window and the limit.
Result<std::vector<SessionCardRow>> pick_practice_cards(const Resolution& r) {
  return session_cards(r.connection, kPracticeCards, r.now_text,
                       format_timestamp(r.now - kLowRatingWindow),
                       format_timestamp(r.now + kSoonWindow), kSessionSize);
}

// Why there is nothing to eat.
Result<FeedingSessionResponse> nothing_to_eat(const Resolution& r) {
  Result<std::int64_t> unmastered = db::query_integer(r.connection, kCountUnmastered);
  if (!unmastered) return std::move(unmastered).error();
  // Separates having no scheduled cards at all from having mastered every one of them. Cards not
  // yet enrolled count in neither figure, so a deck full of them still answers EmptyVocab.
  if (*unmastered == 0) {
    Result<std::int64_t> mastered = db::query_integer(r.connection, kCountMastered);
    if (!mastered) return std::move(mastered).error();
    if (*mastered == 0) return FeedingSessionResponse(EmptyVocab{std::string(kEmptyVocabMessage)});
    Result<std::optional<std::string>> next = load_next_due(r.connection);
    if (!next) return std::move(next).error();
    return FeedingSessionResponse(AllMastered{*mastered, *std::move(next)});
  }
  Result<std::int64_t> taken = new_cards_taken(r);
  if (!taken) return std::move(taken).error();
  Result<std::int64_t> cap = load_new_card_cap(r.connection);
  if (!cap) return std::move(cap).error();
  Result<std::optional<std::string>> next = load_next_due(r.connection);
  if (!next) return std::move(next).error();
  // The flag says whether today's quota is used up: with a cap of 5 it is true at 5 taken and
  // false at 4. The time is absent when no unmastered card has been started.
  return FeedingSessionResponse(NoCardsDue{*std::move(next), *taken >= *cap});
}

// The order of the steps is the priority of the replies. Cards are picked only once no open
// session can be continued, because picking due cards may already charge the quota.
Result<FeedingSessionResponse> resolve(const Resolution& r, std::string_view trigger_source) {
  if (Status swept = expire_stale_sessions(r.connection, r.now_text); !swept) {
    return std::move(swept).error();
  }
  Result<std::optional<OpenSession>> open = newest_open_session(r);
  if (!open) return std::move(open).error();
  if (*open) {
    Result<std::optional<FeedingSessionResponse>> resumed = resume(r, **open);
    if (!resumed) return std::move(resumed).error();
    // A resumed or replaced session ends the call. Otherwise the old session has just been
    // completed or expired, and a new one is sought below.
    if (*resumed) return **std::move(resumed);
  }

  Result<std::vector<SessionCardRow>> due = pick_due_session_cards(r);
  if (!due) return std::move(due).error();
  // The quota for new cards in this list is already charged, so the list must go straight into a
  // session.
  if (!due->empty()) return new_session(r, *due, kDueReviewType, kDueSource);

  Result<std::vector<SessionCardRow>> practice = pick_practice_cards(r);
  if (!practice) return std::move(practice).error();
  if (!practice->empty()) {
    // The trigger matters only here: it labels the practice session and has no influence on which
    // cards are chosen.
    const std::string_view source =
        trigger_source == "manual" ? kManualPracticeSource : kEarlyPracticeSource;
    return new_session(r, *practice, kPracticeType, source);
  }
  return nothing_to_eat(r);
}

}  // namespace

Result<FeedingSessionResponse> resolve_feeding_session(db::DbPool& pool, const Clock& clock,
                                                       std::string_view trigger_source) {
  return db::in_transaction(pool, [&](db::Connection& connection) {
    // Reading the clock once keeps the timestamp and the day in step; two readings around midnight
    // could charge the quota to a different day than the session's.
    const TimePoint now = clock.now();
    return resolve({connection, now, format_timestamp(now), format_day(now)}, trigger_source);
  });
}

// A single read on its own connection, without a transaction; resolve calls load_next_due directly
// so that it reads on the connection of its own transaction.
Result<std::optional<std::string>> get_next_due_time(db::DbPool& pool) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  return load_next_due(**lease);
}

Result<std::optional<std::string>> load_next_due(db::Connection& connection) {
  Result<db::Statement> query = db::query_required_row(connection, kNextDue);
  if (!query) return std::move(query).error();
  return query->column_optional_text(0);
}

// Returns the cap as the quota arithmetic uses it, after pet::effective_new_card_cap, so it can
// differ from the stored number that get_new_word_prompt_info reports. A missing pet row is an
// error, not a default cap.
Result<std::int64_t> load_new_card_cap(db::Connection& connection) {
  Result<db::Statement> query = db::query_required_row(connection, kSelectCap);
  if (!query) return std::move(query).error();
  return pet::effective_new_card_cap(query->column_int64(0));
}

}  // namespace talmo::feeding
