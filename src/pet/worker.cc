/*
 * Runs the pet's two periodic jobs: lowering its hunger value and announcing whether a card is
 * waiting. Each tick borrows a pooled connection in a helper, gets a result back and then either
 * logs the error or emits an event. The start functions bind a tick to a given timer, and the
 * spawn functions do the same with a timer made on the runtime's executor. Ticks hand no error to
 * their caller, so a failed one does not stop the schedule.
 */
#include "pet/worker.h"

#include "logging/logging.h"
#include "pause/pause.h"
#include "pet/due_status.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::pet::worker";

// One statement checks the pause flag, lowers the value and returns the new one, so no other write
// can slip in between a read and an update.
constexpr std::string_view kDecayHunger =
    "UPDATE pet_state\n"
    "SET hunger_level = MAX(0.0, hunger_level - ?1),\n"
    "updated_at = ?2\n"
    "WHERE id = 1 AND is_paused = 0\n"
    "RETURNING hunger_level";

// The hunger after this tick's decay; nothing when the pet is paused or has no row.
Result<std::optional<double>> decay_hunger(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<db::Statement> update = (*lease)->prepare(kDecayHunger);
  if (!update) return std::move(update).error();
  if (Status bound = update->bind_all(kHungerDecayPerTick, format_timestamp(clock.now())); !bound) {
    return std::move(bound).error();
  }
  Result<bool> row = update->step();
  if (!row) return std::move(row).error();
  // No row came back, so nothing was updated; this is a success with an empty value, not an error.
  if (!*row) return std::optional<double>();
  // Read the value before stepping again, since a column is only valid while the statement stands
  // on its row.
  const double hunger = update->column_double(0);
  // The second step runs the statement to its end, so an error that shows up only on completion is
  // reported instead of an event being sent.
  if (Result<bool> done = update->step(); !done) return std::move(done).error();
  return std::optional<double>(hunger);
}

Result<DueCardReadyPayload> due_status(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  return compute_due_status(**lease, clock);
}

}  // namespace

void hunger_decay_tick(host::AppHandle& app, db::DbPool& pool, const Clock& clock) {
  const Result<std::optional<double>> hunger = decay_hunger(pool, clock);
  if (!hunger) {
    logging::logger(kLogTarget)->error("Hunger decay tick failed: {}", hunger.error().message());
    return;
  }
  // The outer result has been checked above; this tests the optional inside it.
  if (!*hunger) return;
  app.emit_event(kHungerUpdateEvent, Json{{"hunger_level", **hunger},
                                          {"trigger_quiz", **hunger <= kHungerQuizThreshold}});
}

void due_card_watch_tick(host::AppHandle& app, db::DbPool& pool, const Clock& clock) {
  // A failed read counts as not paused.
  if (const Result<bool> paused = pause::load_is_paused(pool); paused && *paused) return;
  const Result<DueCardReadyPayload> status = due_status(pool, clock);
  if (!status) {
    logging::logger(kLogTarget)->error("due card check failed: {}", status.error().message());
    return;
  }
  app.emit_event(kDueCardReadyEvent, Json(*status));
}

void start_hunger_worker(std::shared_ptr<TaskTimer> timer, host::AppHandle& app,
                         std::shared_ptr<db::DbPool> pool, const Clock& clock) {
  // The task shares ownership of the pool but holds app and clock by reference only.
  run_periodic(std::move(timer), kHungerStartDelay, kHungerPeriod,
               [&app, pool, &clock] { hunger_decay_tick(app, *pool, clock); });
}

void start_due_card_watcher(std::shared_ptr<TaskTimer> timer, host::AppHandle& app,
                            std::shared_ptr<db::DbPool> pool, const Clock& clock) {
  run_periodic(std::move(timer), kWatcherStartDelay, kWatcherPeriod,
               [&app, pool, &clock] { due_card_watch_tick(app, *pool, clock); });
}

void spawn_hunger_worker(runtime::Runtime& runtime, host::AppHandle& app,
                         std::shared_ptr<db::DbPool> pool, const Clock& clock) {
  start_hunger_worker(std::make_shared<AsioTaskTimer>(runtime.executor()), app, std::move(pool),
                      clock);
}

void spawn_due_card_watcher(runtime::Runtime& runtime, host::AppHandle& app,
                            std::shared_ptr<db::DbPool> pool, const Clock& clock) {
  start_due_card_watcher(std::make_shared<AsioTaskTimer>(runtime.executor()), app, std::move(pool),
                         clock);
}

}  // namespace talmo::pet
