/*
 * Fills a language's starter deck from its other decks, and moves starter cards into the A1 deck.
 * Generating goes from the plan to the deck lookup, then the activation rule, then the refill,
 * each step starting only when the one before succeeded. Activation and refill commit separately,
 * while the refill's removal, copying and naming succeed or fail together.
 */
#include "starter/starter_decks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "db/query.h"
#include "decks/deck_activation_rule.h"
#include "seed/card_uid_backfill.h"
#include "starter/starter_fill_plan.h"

namespace talmo::starter {
namespace {

// The id order makes the choice definite when several decks share a level.
constexpr std::string_view kFirstDeckOfLevel =
    "SELECT id FROM decks WHERE level = ?1 ORDER BY id ASC LIMIT 1";
constexpr std::string_view kLastStarterDeck =
    "SELECT id FROM decks WHERE level = 'starter' ORDER BY id DESC LIMIT 1";

// Cards with review history stay even without a scheduling row (a deleted card keeps its reviews):
// removing the row would take the history with it.
constexpr std::string_view kRemoveUnstudiedCards =
    "DELETE FROM vocab_cards WHERE deck_id = ?1 "
    "AND id NOT IN (SELECT card_id FROM srs_state) "
    "AND id NOT IN (SELECT card_id FROM review_log)";

// LIMIT picks the words before OR IGNORE drops those the deck already holds, so a kept word uses
// up a place: with a limit of 60 and one of those words kept, 59 rows are added. A level with
// fewer words than the limit gives all it has.
constexpr std::string_view kCopyFirstWords =
    "INSERT OR IGNORE INTO vocab_cards (word, meaning, example, example_vi, phon_br, phon_n_am, "
    "pos, deck_id, uk_audio, us_audio, image, pinyin, tone_marks) "
    "SELECT word, meaning, example, example_vi, phon_br, phon_n_am, pos, ?1, uk_audio, "
    "us_audio, image, pinyin, tone_marks FROM vocab_cards "
    "WHERE deck_id IN (SELECT id FROM decks WHERE level = ?2) AND TRIM(word) != '' "
    "ORDER BY word ASC LIMIT ?3";

// Starter cards copied from A1 normally stay behind, since A1 still holds their words.
constexpr std::string_view kMoveStarterCards =
    "UPDATE vocab_cards SET deck_id = ?2 WHERE deck_id = ?1 "
    "AND word NOT IN (SELECT word FROM vocab_cards WHERE deck_id = ?2)";

// Removal must come first: freshly copied cards have no scheduling row or reviews either, so a
// later removal would delete them too.
Status refill(db::DbPool& pool, std::int64_t deck_id, const StarterPlan& plan) {
  auto lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  if (Status removed = db::run_statement(connection, kRemoveUnstudiedCards, deck_id); !removed) {
    return removed;
  }
  for (const PlanSource& source : plan.sources) {
    Status copied = db::run_statement(connection, kCopyFirstWords, deck_id, source.level,
                                      static_cast<std::int64_t>(source.count));
    if (!copied) return copied;
  }
  // The copy does not fill in the uid, so this has to run after the last source and before the
  // commit, or cards could be stored without one.
  if (auto named = seed::store_missing_card_uids(connection, deck_id); !named) {
    return std::move(named).error();
  }
  return transaction->commit();
}

}  // namespace

Status generate_starter_deck(db::DbPool& pool, std::string_view language, std::string_view level) {
  // Comes before any database access, so an unknown language or level changes nothing.
  auto plan = starter_fill_plan(language, level);
  if (!plan) return std::move(plan).error();
  std::optional<std::int64_t> deck_id;
  {
    auto lease = pool.acquire();
    if (!lease) return std::move(lease).error();
    auto found = db::query_optional_integer(**lease, kFirstDeckOfLevel, plan->target_level);
    if (!found) return std::move(found).error();
    deck_id = *found;
  }  // the activation rule borrows its own connection
  // Must stay ahead of the activation rule, so that a missing deck leaves the active decks as they
  // were.
  if (!deck_id) {
    return AppError::invalid_input("Starter deck '" + std::string(plan->target_level) +
                                   "' not found");
  }
  if (Status on = decks::apply_deck_activation_rule(pool, *deck_id, true); !on) return on;
  return refill(pool, *deck_id, *plan);
}

Status migrate_starter_to_a1(db::DbPool& pool) {
  auto lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  auto starter_id = db::query_optional_integer(connection, kLastStarterDeck);
  if (!starter_id) return std::move(starter_id).error();
  // Returns success before A1 is looked up, so a database with neither deck is not an error. The
  // outer result carries a query failure, the inner optional a missing deck.
  if (!*starter_id) return {};
  auto a1_id = db::query_optional_integer(connection, kFirstDeckOfLevel, "A1");
  if (!a1_id) return std::move(a1_id).error();
  if (!*a1_id) return AppError::invalid_input("A1 deck not found");
  // A single UPDATE is atomic in SQLite, so no explicit transaction is opened here.
  return db::run_statement(connection, kMoveStarterCards, **starter_id, **a1_id);
}

}  // namespace talmo::starter
