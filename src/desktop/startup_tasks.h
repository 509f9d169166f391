// The two one-shot start-up tasks: the pet-position restore and the window probe. Both run on the
// runtime, are detached, and nothing they do can stop start-up. Log lines go to "talmo_lib".
#pragma once

#include <memory>

#include "db/pool.h"
#include "host/app_handle.h"
#include "runtime/runtime.h"

namespace talmo::desktop {

// Reads the pet's saved position and, when it lies on the cached desktop, broadcasts
// "pet://position-restore" {x, y}. Logs "Failed to load pet position: ..." or "No pet_state row
// — position not restored" instead when it cannot.
void restore_pet_position(host::AppHandle& app, db::DbPool& pool);
void spawn_pet_position_restore(runtime::Runtime& runtime, host::AppHandle& app,
                                std::shared_ptr<db::DbPool> pool);

// Logs the "[PROBE] T+...ms" line of the windows after 1000 ms and again 3000 ms later; the
// queries run on the UI thread.
void spawn_window_probe(runtime::Runtime& runtime, host::AppHandle& app);

// The probe's own line, for the wait that preceded it.
void log_window_probe(host::AppHandle& app, int wait_ms);

}  // namespace talmo::desktop
