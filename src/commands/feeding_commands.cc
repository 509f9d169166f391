/*
 * Builds the table of command names and handlers for cards, feeding sessions, new words, mastery
 * and pausing. Each handler reads its arguments from the call, answers with a rejection if a read
 * failed, and otherwise hands the pool and the typed values to a quiz, feeding or pause function
 * whose result becomes the reply. Three templates cover the common parameter shapes; handlers with
 * other parameters or a follow-up step are written out. Resolving a session and submitting a
 * review also ask for a sync, but only once the domain call has succeeded.
 */
#include "commands/feeding_commands.h"

#include "commands/sync_commands.h"
#include "db/pool.h"
#include "feeding/feeding_review.h"
#include "feeding/mastery.h"
#include "feeding/new_words.h"
#include "feeding/resolve_session.h"
#include "host/pause_menu_item.h"
#include "pause/pause.h"
#include "quiz/quiz_cards.h"

namespace talmo::commands {
namespace {

// A handler whose only parameter is the pool.
template <typename Body>
Handler with_db(Body body) {
  // The handler stays in the command table after this function returns, so it holds its own copy
  // of body.
  return [body](CommandContext& c) {
    const auto db = c.args.state<db::DbPool>("db");
    // This check has to stand between the reads and the body, because past it db is dereferenced
    // without a further test.
    if (c.args.failed()) return Reply::rejection(c.args.rejection());
    return reply_with(body(*db));
  };
}

// A handler of the pool and one integer parameter `key`.
template <typename Body>
Handler with_db_and_i64(std::string_view key, Body body) {
  // Capturing key copies only the view, not its characters. The text behind it must live as long
  // as the handler, which string literals such as "cardId" do.
  return [key, body](CommandContext& c) {
    const auto db = c.args.state<db::DbPool>("db");
    const auto value = c.args.i64(key);
    // One check after both reads covers a failure in either of them.
    if (c.args.failed()) return Reply::rejection(c.args.rejection());
    return reply_with(body(*db, value));
  };
}

// A handler of the pool and the list of card ids "cardIds".
template <typename Body>
Handler with_db_and_card_ids(Body body) {
  return [body](CommandContext& c) {
    const auto db = c.args.state<db::DbPool>("db");
    const auto card_ids = c.args.i64_list("cardIds");
    if (c.args.failed()) return Reply::rejection(c.args.rejection());
    // The list goes to body as it was read; nothing here sorts it or drops duplicates.
    return reply_with(body(*db, card_ids));
  };
}

}  // namespace

std::vector<Command> feeding_commands(const Clock& clock) {
  // The lambdas copy this pointer, so each call uses the caller's clock object rather than a time
  // fixed when the table was built.
  const Clock* const time = &clock;
  // The braces build the vector from an initializer list, which copies its elements, so whatever a
  // handler captures must be copyable.
  return {
      {"get_due_cards", with_db([time](db::DbPool& db) { return quiz::get_due_cards(db, *time); })},
      {"get_random_due_card",
       with_db([time](db::DbPool& db) { return quiz::get_random_due_card(db, *time); })},
      {"get_random_active_card",
       with_db([](db::DbPool& db) { return quiz::get_random_active_card(db); })},
      {"get_distractors",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         // Two integer parameters fit none of the templates above, so the same read, check and
         // reply steps are spelled out here.
         const auto exclude_card_id = c.args.i64("excludeCardId");
         const auto count = c.args.i64("count");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(quiz::get_distractors(*db, exclude_card_id, count));
       }},
      {"is_card_active", with_db_and_i64("cardId",
                                         [](db::DbPool& db, std::int64_t card_id) {
                                           return quiz::is_card_active(db, card_id);
                                         })},
      {"resolve_feeding_session",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto trigger_source = c.args.text("triggerSource");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         auto resolved = feeding::resolve_feeding_session(*db, *time, trigger_source);
         // A failed resolve asks for no sync, and its error still goes back through reply_with.
         if (resolved) request_sync(c, "pet_interaction");
         return reply_with(resolved);
       }},
      {"build_new_word_session",
       with_db_and_card_ids([time](db::DbPool& db, const std::vector<std::int64_t>& card_ids) {
         return feeding::build_new_word_session(db, *time, card_ids);
       })},
      {"submit_feeding_review",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto item_id = c.args.i64("sessionItemId");
         const auto rating = c.args.u8("rating");
         // An absent or null elapsedMs is accepted and passed on as missing, while a value of the
         // wrong type, such as "1s", rejects the call.
         const auto elapsed_ms = c.args.optional_i64("elapsedMs");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         auto reviewed = feeding::process_feeding_review(*db, *time, item_id, rating, elapsed_ms);
         // The sync is scheduled only after the review was processed, so an unknown session item
         // triggers none.
         if (reviewed) schedule_sync_after_review(c);
         return reply_with(reviewed);
       }},
      {"mark_card_mastered", with_db_and_i64("cardId",
                                             [time](db::DbPool& db, std::int64_t id) {
                                               return feeding::mark_card_mastered(db, *time, id);
                                             })},
      {"unmark_card_mastered", with_db_and_i64("cardId",
                                               [time](db::DbPool& db, std::int64_t id) {
                                                 return feeding::unmark_card_mastered(db, *time,
                                                                                      id);
                                               })},
      {"get_unlearned_words",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto count = c.args.i64("count");
         const auto exclude_ids = c.args.i64_list("excludeIds");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(feeding::get_unlearned_words(*db, count, exclude_ids));
       }},
      {"enroll_words_for_learning",
       with_db_and_card_ids([time](db::DbPool& db, const std::vector<std::int64_t>& card_ids) {
         return feeding::enroll_words_for_learning(db, *time, card_ids);
       })},
      {"get_new_word_prompt_info",
       with_db([time](db::DbPool& db) { return feeding::get_new_word_prompt_info(db, *time); })},
      {"get_next_due_time", with_db([](db::DbPool& db) { return feeding::get_next_due_time(db); })},
      {"set_pause",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto paused = c.args.boolean("paused");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // The menu item is optional and is read after the check, so a missing one does not reject
         // the call; item.get() then passes a null pointer to apply_pause.
         const auto item = c.args.optional_state<host::PauseMenuItem>();
         const Result<pause::PauseOutcome> outcome =
             pause::apply_pause(c.app, *db, *time, item.get(), paused);
         // Success answers with null; the PauseOutcome value itself is not sent to the caller.
         return outcome ? Reply::success(nullptr) : Reply::error(outcome.error());
       }},
  };
}

}  // namespace talmo::commands
