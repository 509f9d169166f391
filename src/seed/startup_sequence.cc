/*
 * Builds the ordered list of start-up steps that open_database later runs on the pool.
 * on_connection wraps a step's body so that it gets one borrowed connection and its Status becomes
 * the step's result; the UID backfill takes the pool itself. Seeding comes before the steps that
 * refresh, repair or backfill card data, so these also see the cards of a first start. Building
 * the list touches no database: the steps keep the list texts and a clock pointer until they run.
 */
#include "seed/startup_sequence.h"

#include <utility>

#include "seed/card_uid_backfill.h"
#include "seed/chinese_example_refresh.h"
#include "seed/chinese_seed.h"
#include "seed/deck_list_upgrade.h"
#include "seed/example_vi_backfill.h"
#include "seed/oxford_seed.h"
#include "seed/phonetics_repair.h"
#include "seed/topic_toeic_seed.h"
#include "srs/stored_figures.h"

namespace talmo::seed {
namespace {

// A step that runs `body` on one borrowed connection.
template <typename Body>
db::StartupStep on_connection(std::string_view name, Body body) {
  // The closure is not mutable, so `body` must be callable as const.
  return {name, [body = std::move(body)](db::DbPool& pool) -> Status {
            auto connection = pool.acquire();
            // Without a connection the pool's error becomes the step's error and `body` never
            // runs.
            if (!connection) return std::move(connection).error();
            return body(**connection);
          }};
}

}  // namespace

std::vector<db::StartupStep> seed_and_repair_steps(const decks_data::DeckListTexts& lists,
                                                   const Clock& clock) {
  // Copied so that the closures hold their own struct: a captured reference would dangle once the
  // caller's `lists` is gone.
  const decks_data::DeckListTexts texts = lists;
  // [=] copies this pointer and not the clock, so now() gives the time at which a step runs, not
  // the time the list was built.
  const Clock* time = &clock;
  return {
      on_connection("upgrade_builtin_decks",
                    [=](db::Connection& c) { return upgrade_builtin_decks(c, texts); }),
      on_connection(
          "seed_oxford_if_empty",
          [=](db::Connection& c) { return seed_oxford_if_empty(c, texts.oxford, *time); }),
      on_connection("seed_topics_if_empty",
                    [=](db::Connection& c) { return seed_topics_if_empty(c, texts.topics); }),
      on_connection("seed_toeic_if_empty",
                    [=](db::Connection& c) { return seed_toeic_if_empty(c, texts.toeic); }),
      on_connection("seed_chinese_if_empty",
                    [=](db::Connection& c) { return seed_chinese_if_empty(c, texts.chinese); }),
      on_connection("refresh_chinese_examples",
                    [=](db::Connection& c) { return refresh_chinese_examples(c, texts.chinese); }),
      on_connection(
          "repair_cefr_phonetics",
          [=](db::Connection& c) { return repair_cefr_phonetics(c, texts.oxford, *time); }),
      on_connection(
          "backfill_example_vi",
          [=](db::Connection& c) { return backfill_example_vi(c, texts.oxford, texts.topics); }),
      on_connection("mend_stored_figures",
                    [=](db::Connection& c) { return srs::mend_stored_figures(c, time->now()); }),
      {"backfill_card_uids",
       [](db::DbPool& pool) {
         // Success is returned whatever happens in the backfill, so a failure there cannot stop
         // the start.
         backfill_card_uids(pool);
         return Status{};
       }},
  };
}

}  // namespace talmo::seed
