/*
 * Builds the table of handlers for card reviews, the pet's state and position, and the new-card
 * cap. Each one reads the pool and its arguments, rejects the call if a read failed, and turns the
 * result of a review or pet function into the reply. The two cap commands are the ones that work
 * without the clock.
 */
#include "commands/learning_commands.h"

#include "commands/sync_commands.h"

#include "db/pool.h"
#include "pet/pet_commands.h"
#include "review/submit_review.h"

namespace talmo::commands {

std::vector<Command> learning_commands(const Clock& clock) {
  // Handlers copy the pointer, not the clock, which is why the caller's object has to stay alive.
  const Clock* const time = &clock;
  return {
      {"submit_review",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto card_id = c.args.i64("cardId");
         const auto rating = c.args.u8("rating");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // The sync is handed over as a callback, so submit_review decides when it runs. The
         // callback borrows c and is therefore valid only until this handler returns.
         return reply_with(review::submit_review(*db, *time, card_id, rating,
                                                 [&c] { schedule_sync_after_review(c); }));
       }},
      {"satiate_pet",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         // The pool lookup is the only read here, and its failure must still be caught before *db.
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(pet::satiate_pet(*db, *time));
       }},
      {"set_new_card_cap",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto cap = c.args.i64("cap");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // The cap is passed on as read, with no range check at this level.
         return reply_with(pet::set_new_card_cap(*db, cap));
       }},
      {"get_new_card_cap_setting",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(pet::get_new_card_cap_setting(*db));
       }},
      {"get_pet_state",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(pet::get_pet_state(*db, *time));
       }},
      {"save_pet_position",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto x = c.args.i64("x");
         const auto y = c.args.i64("y");
         // Both coordinates are read before the check, so a bad x or y stops the call before
         // either is saved.
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(pet::save_pet_position(*db, *time, x, y));
       }},
  };
}

}  // namespace talmo::commands
