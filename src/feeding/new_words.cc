/*
 * Offers cards that have no scheduling row, enrolls chosen ones and builds a session from them.
 * Enrolling inserts or resets the srs_state row; that row is what keeps a card out of later offers
 * and what lets build_new_word_session include it, so enrolling has to come before building. Both
 * steps leave the new-card quota alone, while get_new_word_prompt_info only reports it. The
 * session itself is written and read back through the session store.
 */
#include "feeding/new_words.h"

#include <algorithm>
#include <limits>

#include "db/in_transaction.h"
#include "db/query.h"
#include "feeding/mastery.h"
#include "feeding/session_store.h"
#include "pet/pet_state.h"
#include "time/format.h"

namespace talmo::feeding {
namespace {

// The LEFT JOIN with "s.card_id IS NULL" keeps only cards without a scheduling row, so a mastered
// card is not offered either. RANDOM() shuffles before the LIMIT cuts, which varies the choice
// between calls.
constexpr std::string_view kUnlearnedCards =
    "SELECT v.id, v.word, v.meaning, v.example, v.deck_id, v.pinyin\n"
    "FROM vocab_cards v\n"
    "JOIN decks d ON d.id = v.deck_id\n"
    "LEFT JOIN srs_state s ON s.card_id = v.id\n"
    "WHERE d.is_active = 1 AND d.is_archived = 0 AND s.card_id IS NULL\n"
    "AND v.deleted_at IS NULL\n"
    "ORDER BY RANDOM() LIMIT ?1";

constexpr std::string_view kSelectMastered =
    "SELECT mastered_at IS NOT NULL FROM srs_state WHERE card_id = ?1";

// On conflict only the four listed columns change, so reps and lapses of an existing row survive.
// excluded.due_date is the ?2 of the rejected insert.
constexpr std::string_view kEnroll =
    "INSERT INTO srs_state (card_id, due_date, state, learning_step, mastered_at)\n"
    "VALUES (?1, ?2, 0, 0, NULL)\n"
    "ON CONFLICT(card_id) DO UPDATE SET mastered_at = NULL, state = 0, learning_step = 0,\n"
    "due_date = excluded.due_date";

// The inner join yields no row for a card that is not enrolled. The column order is the one
// session_card_from_row reads, the same as in the session queries of resolve_session.cc.
constexpr std::string_view kEnrolledCard =
    "SELECT s.card_id, v.word, v.meaning, v.example, v.example_vi, s.due_date, s.reps, s.lapses\n"
    "FROM srs_state s JOIN vocab_cards v ON v.id = s.card_id\n"
    "WHERE s.card_id = ?1";

constexpr std::string_view kSelectPromptInfo =
    "SELECT new_cards_today, new_cards_date, new_card_cap FROM pet_state WHERE id = 1";

// The indices follow the select list of kUnlearnedCards; change both together.
UnlearnedCardPreview unlearned_from_row(const db::Statement& row) {
  return UnlearnedCardPreview{.card_id = row.column_int64(0),
                              .word = row.column_text(1),
                              .meaning = row.column_text(2),
                              .example = row.column_optional_text(3),
                              .deck_id = row.column_int64(4),
                              .pinyin = row.column_optional_text(5)};
}

// count + extra without overflow; a negative count reads as 0 (SQLite would read a negative LIMIT
// as no limit at all).
std::int64_t candidate_limit(std::int64_t count, std::size_t extra) {
  const std::int64_t wanted = std::max<std::int64_t>(count, 0);
  // Comparing with the room left avoids computing a sum that could overflow. A count of 2 with 3
  // excluded ids gives 5; a count of INT64_MAX with 1 has headroom 0 and stays at INT64_MAX.
  const auto headroom =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - wanted);
  return extra > headroom ? std::numeric_limits<std::int64_t>::max()
                          : wanted + static_cast<std::int64_t>(extra);
}

// Checks the card, resets its row and queues the unmaster event in one transaction, so the reset
// and its event are committed together. Each early return skips the commit.
Status enroll_card(db::Connection& connection, const Clock& clock, std::int64_t card_id) {
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  if (Status live = require_live_card(connection, card_id); !live) return live;
  // Must be read before kEnroll runs, because that statement clears mastered_at and the event
  // decision below depends on the old value.
  Result<std::int64_t> was_mastered = db::query_integer(connection, kSelectMastered, card_id);
  if (!was_mastered) return std::move(was_mastered).error();
  if (Status enrolled =
          db::run_statement(connection, kEnroll, card_id, format_timestamp(clock.now()));
      !enrolled) {
    return enrolled;
  }
  // Other devices would otherwise keep the card mastered.
  if (*was_mastered != 0) {
    if (Status queued =
            set_card_mastered(connection, clock, card_id, sync::OutboxEventKind::kUnmaster);
        !queued) {
      return queued;
    }
  }
  return transaction->commit();
}

// Queries card by card so that the rows keep the caller's order, which a single IN query would not
// promise. An id without a row adds nothing, and an id listed twice adds two rows.
Result<std::vector<SessionCardRow>> enrolled_rows(db::Connection& connection,
                                                  const std::vector<std::int64_t>& card_ids) {
  std::vector<SessionCardRow> rows;
  for (const std::int64_t card_id : card_ids) {
    Result<db::Statement> query = connection.prepare(kEnrolledCard);
    if (!query) return std::move(query).error();
    if (Status bound = query->bind(1, card_id); !bound) return std::move(bound).error();
    Result<bool> found = query->step();
    if (!found) return std::move(found).error();
    if (*found) rows.push_back(session_card_from_row(*query));
  }
  return rows;
}

}  // namespace

// An absent example or pinyin is written as null; its key is not dropped.
void to_json(Json& json, const UnlearnedCardPreview& card) {
  json = Json{{"card_id", card.card_id},
              {"word", card.word},
              {"meaning", card.meaning},
              {"example", card.example},
              {"deck_id", card.deck_id},
              {"pinyin", card.pinyin}};
}

// Filters the excluded ids here and not in SQL, so it fetches enough spare rows to make up for
// them. With count 1, two excluded ids and three candidates, the limit is 3; the two excluded
// cards are dropped and the third is offered.
Result<std::vector<UnlearnedCardPreview>> get_unlearned_words(
    db::DbPool& pool, std::int64_t count, const std::vector<std::int64_t>& exclude_ids) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<db::Statement> query = (*lease)->prepare(kUnlearnedCards);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, candidate_limit(count, exclude_ids.size())); !bound) {
    return std::move(bound).error();
  }
  Result<std::vector<UnlearnedCardPreview>> candidates =
      db::collect_rows<UnlearnedCardPreview>(*query, unlearned_from_row);
  if (!candidates) return candidates;
  std::vector<UnlearnedCardPreview> offered;
  for (UnlearnedCardPreview& card : *candidates) {
    // Tested before a card is added, so a count of 0 or less offers nothing even though the limit
    // may have let excluded-id spares through.
    if (static_cast<std::int64_t>(offered.size()) >= count) break;
    if (std::find(exclude_ids.begin(), exclude_ids.end(), card.card_id) != exclude_ids.end()) {
      continue;
    }
    offered.push_back(std::move(card));
  }
  return offered;
}

// One borrowed connection serves the whole list, while enroll_card opens and commits a transaction
// for each card. The first failure ends the loop, leaving later cards untouched.
Status enroll_words_for_learning(db::DbPool& pool, const Clock& clock,
                                 const std::vector<std::int64_t>& card_ids) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  for (const std::int64_t card_id : card_ids) {
    if (Status enrolled = enroll_card(**lease, clock, card_id); !enrolled) return enrolled;
  }
  return {};
}

// Sweeping, creating and reading back share one transaction and one clock reading. When none of
// the cards is enrolled, a session without items is still created and returned.
Result<FeedingSessionResponse> build_new_word_session(db::DbPool& pool, const Clock& clock,
                                                      const std::vector<std::int64_t>& card_ids) {
  return db::in_transaction(
      pool, [&](db::Connection& connection) -> Result<FeedingSessionResponse> {
        const TimePoint now = clock.now();
        if (Status swept = expire_stale_sessions(connection, format_timestamp(now)); !swept) {
          return std::move(swept).error();
        }
        Result<std::vector<SessionCardRow>> rows = enrolled_rows(connection, card_ids);
        if (!rows) return std::move(rows).error();
        Result<std::string> id =
            create_feeding_session(connection, now, *rows, kDueReviewType, kNewWordSource);
        if (!id) return std::move(id).error();
        // The reply is built from the stored items, so it shows what a later resume would load.
        Result<std::vector<FeedingCardPreview>> cards = load_session_items(connection, *id);
        if (!cards) return std::move(cards).error();
        return FeedingSessionResponse(DueReviewSession{*std::move(id), *std::move(cards)});
      });
}

Result<std::array<std::int64_t, 2>> get_new_word_prompt_info(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<db::Statement> row = db::query_required_row(**lease, kSelectPromptInfo);
  if (!row) return std::move(row).error();
  // The cap is returned raw, so 45 stays 45; the quota arithmetic in resolve_session.cc uses
  // load_new_card_cap, which passes it through pet::effective_new_card_cap first.
  return std::array<std::int64_t, 2>{
      pet::new_cards_taken_today(row->column_text(1), row->column_int64(0),
                                 format_day(clock.now())),
      row->column_int64(2)};
}

}  // namespace talmo::feeding
