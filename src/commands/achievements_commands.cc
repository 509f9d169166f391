/*
 * Builds the achievement commands as a table of names and handlers. Each handler takes the
 * database pool from the host's state, stops with a rejection if its arguments failed, and
 * otherwise turns the result of one achievements call into the reply.
 */
#include "commands/achievements_commands.h"

#include "achievements/achievement_status.h"
#include "achievements/evaluate_achievements.h"
#include "achievements/unlock_achievement.h"
#include "db/pool.h"

namespace talmo::commands {

std::vector<Command> achievements_commands(const Clock& clock) {
  // The handlers copy this pointer, not the clock, so the clock must outlive the returned
  // commands.
  const Clock* const time = &clock;
  return {
      {"get_achievements",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(achievements::get_achievements(*db, *time));
       }},
      {"check_and_unlock_achievements",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(achievements::evaluate_achievements(*db, *time));
       }},
      {"unlock_achievement",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto key = c.args.text("key");
         // One check covers both reads, so it has to stand after them and before the pool is
         // dereferenced or the key is used.
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(achievements::unlock_achievement(*db, *time, key));
       }},
  };
}

}  // namespace talmo::commands
