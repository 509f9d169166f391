// The pet workers: the hunger worker lowers the pet's fullness every five minutes and broadcasts
// it; the due-card watcher broadcasts every minute whether a card waits for the pet. Both run on
// the task runtime for as long as it runs; no failure stops them (it is logged and the next tick
// tries again). While the pet is paused the hunger stays and the watcher is silent.
#pragma once

#include <chrono>
#include <memory>

#include "db/pool.h"
#include "host/app_handle.h"
#include "pet/periodic_task.h"
#include "runtime/runtime.h"
#include "time/clock.h"

namespace talmo::pet {

inline constexpr std::string_view kHungerUpdateEvent = "pet://hunger-update";
inline constexpr std::string_view kDueCardReadyEvent = "pet://due-card-ready";
inline constexpr double kHungerDecayPerTick = 0.2;
inline constexpr double kHungerQuizThreshold = 40.0;  // inclusive
inline constexpr std::chrono::seconds kHungerStartDelay{3};
inline constexpr std::chrono::seconds kHungerPeriod{300};
inline constexpr std::chrono::seconds kWatcherStartDelay{5};
inline constexpr std::chrono::seconds kWatcherPeriod{60};

// One hunger tick: lowers an unpaused pet's hunger by 0.2 (not below 0) and emits
// "pet://hunger-update" {hunger_level, trigger_quiz}; a paused pet or a missing row emits nothing.
void hunger_decay_tick(host::AppHandle& app, db::DbPool& pool, const Clock& clock);

// One watcher tick: unless the pet is paused, emits "pet://due-card-ready" with the due status.
void due_card_watch_tick(host::AppHandle& app, db::DbPool& pool, const Clock& clock);

// Start the workers on `timer`: the hunger worker after 3 s, then every 300 s; the watcher after
// 5 s, then every 60 s. `app` and `clock` must outlive the timer's deliveries.
void start_hunger_worker(std::shared_ptr<TaskTimer> timer, host::AppHandle& app,
                         std::shared_ptr<db::DbPool> pool, const Clock& clock);
void start_due_card_watcher(std::shared_ptr<TaskTimer> timer, host::AppHandle& app,
                            std::shared_ptr<db::DbPool> pool, const Clock& clock);

// The same on the runtime's own timers; they return at once and cannot fail.
void spawn_hunger_worker(runtime::Runtime& runtime, host::AppHandle& app,
                         std::shared_ptr<db::DbPool> pool, const Clock& clock);
void spawn_due_card_watcher(runtime::Runtime& runtime, host::AppHandle& app,
                            std::shared_ptr<db::DbPool> pool, const Clock& clock);

}  // namespace talmo::pet
