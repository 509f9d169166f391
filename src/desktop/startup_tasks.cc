/*
 * Runs two background jobs on the runtime. The restore reads the saved position from the database,
 * checks it against the desktop geometry and sends an event only when a payload comes back. The
 * probe is a chain of timers: each firing posts one log call to the UI thread and arms the next
 * wait. Both jobs hold the app handle by reference, and the chain the runtime too, so these must
 * outlive them.
 */
#include "desktop/startup_tasks.h"

#include <asio/steady_timer.hpp>

#include "desktop/geometry_cache.h"
#include "desktop/position_restore.h"
#include "desktop/probe_lines.h"
#include "logging/logging.h"

namespace talmo::desktop {
namespace {

constexpr const char* kSelectPosition = "SELECT position_x, position_y FROM pet_state WHERE id = 1";

// The position row: nothing when there is no row.
Result<std::optional<std::pair<std::int64_t, std::int64_t>>> load_position(db::DbPool& pool) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto statement = (*connection)->prepare(kSelectPosition);
  if (!statement) return std::move(statement).error();
  const auto row = statement->step();
  if (!row) return row.error();
  // A missing row is a success with an empty optional, which lets the caller warn about it rather
  // than report an error.
  if (!*row) return std::optional<std::pair<std::int64_t, std::int64_t>>();
  return std::optional(std::pair(statement->column_int64(0), statement->column_int64(1)));
}

// A missing window and a failed query both count as not visible.
bool visible(host::AppHandle& app, std::string_view label) {
  const auto window = app.window(label);
  if (!window) return false;
  const auto shown = window->is_visible();
  return shown && *shown;
}

// Each wait counts from the previous firing, so {1000, 3000} logs about 1 s and 4 s after the
// start.
void probe_after(runtime::Runtime& runtime, host::AppHandle& app, std::vector<int> waits_ms) {
  if (waits_ms.empty()) return;
  auto timer = std::make_shared<asio::steady_timer>(runtime.executor(),
                                                    std::chrono::milliseconds(waits_ms.front()));
  // The handler owns the timer: without that copy the last pointer would go at return, and
  // destroying the timer cancels its wait.
  timer->async_wait([timer, &runtime, &app, waits_ms](const std::error_code& error) mutable {
    if (error) return;
    const int wait = waits_ms.front();
    app.run_on_ui_thread([&app, wait] { log_window_probe(app, wait); });
    waits_ms.erase(waits_ms.begin());
    probe_after(runtime, app, std::move(waits_ms));
  });
}

}  // namespace

void restore_pet_position(host::AppHandle& app, db::DbPool& pool) {
  const auto log = logging::logger("talmo_lib");
  const auto position = load_position(pool);
  if (!position) {
    log->error("Failed to load pet position: {}", position.error().cause());
    return;
  }
  if (!*position) {
    log->warn("No pet_state row \u2014 position not restored");
    return;
  }
  const auto payload =
      position_restore_payload((*position)->first, (*position)->second, read_desktop_geometry());
  if (payload) app.emit_event(kPositionRestoreEvent, to_json(*payload));
}

void spawn_pet_position_restore(runtime::Runtime& runtime, host::AppHandle& app,
                                std::shared_ptr<db::DbPool> pool) {
  runtime.spawn([&app, pool = std::move(pool)] { restore_pet_position(app, *pool); });
}

void spawn_window_probe(runtime::Runtime& runtime, host::AppHandle& app) {
  probe_after(runtime, app, {1000, 3000});
}

void log_window_probe(host::AppHandle& app, int wait_ms) {
  const auto overlay = app.window(kOverlayLabel);
  std::size_t monitors = 0;
  // The monitors are listed through the overlay window, so the count stays 0 without it or when
  // the query fails.
  if (overlay) {
    if (const auto list = overlay->available_monitors()) monitors = list->size();
  }
  logging::logger("talmo_lib")
      ->info("{}", window_probe_line(wait_ms, monitors, visible(app, kOverlayLabel),
                                     visible(app, "settings")));
}

}  // namespace talmo::desktop
