/*
 * Maps the review-statistics command names to queries on the database pool. Each handler checks
 * that the pool was found before dereferencing it, and reply_with turns the query's result or
 * error into the reply.
 */
#include "commands/stats_commands.h"

#include "db/pool.h"
#include "stats/memory_strength.h"
#include "stats/review_dates.h"
#include "stats/review_streak.h"

namespace talmo::commands {

std::vector<Command> stats_commands(const Clock& clock) {
  // The lambdas copy this pointer, not the clock, so they remain usable after this function
  // returns for as long as the clock lives.
  const Clock* const time = &clock;
  return {
      {"get_review_streak",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(stats::compute_review_streak(*db, *time));
       }},
      {"get_review_dates",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(stats::get_review_dates(*db, *time));
       }},
      {"get_memory_strength",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(stats::get_memory_strength(*db));
       }},
  };
}

}  // namespace talmo::commands
