/*
 * Keeps the pause flag and its start in the pet row and announces the result. A request loads the
 * stored state, compares it, writes only on a difference, then emits the event and relabels the
 * menu item. An error while loading or storing returns before the event, so windows and label
 * never show a state that was not stored.
 */
#include "pause/pause.h"

#include <string>

#include "db/query.h"
#include "logging/logging.h"
#include "time/format.h"
#include "tray/tray_menu.h"

namespace talmo::pause {
namespace {

constexpr std::string_view kSelectPause =
    "SELECT is_paused, paused_at_ms FROM pet_state WHERE id = 1";

constexpr std::string_view kUpdatePause =
    "UPDATE pet_state\n"
    "SET is_paused = ?1, paused_at_ms = ?2,\n"
    "updated_at = ?3\n"
    "WHERE id = 1";

constexpr std::string_view kSelectIsPaused = "SELECT is_paused FROM pet_state WHERE id = 1";

struct StoredPause {
  bool is_paused = false;
  std::optional<std::int64_t> paused_at_ms;
};

Result<StoredPause> load_stored_pause(db::Connection& connection) {
  Result<db::Statement> query = connection.prepare(kSelectPause);
  if (!query) return std::move(query).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  // A step that succeeds without a row means the pet is missing, which is kept apart from a
  // database error.
  if (!*found) return AppError::pet_not_found();
  return StoredPause{query->column_int64(0) != 0, query->column_optional_int64(1)};
}

Result<PauseOutcome> store_pause(db::DbPool& pool, const Clock& clock, bool paused) {
  // The clock is read once, so the stored start, the duration and updated_at all describe the same
  // instant.
  const TimePoint now = clock.now();
  const std::int64_t now_ms = to_unix_millis(now);
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<StoredPause> stored = load_stored_pause(**lease);
  if (!stored) return std::move(stored).error();
  // Returning here keeps the first start: pausing again 30 seconds into a pause must not shorten
  // the duration reported on resume.
  if (stored->is_paused == paused) {
    return PauseOutcome{{stored->is_paused, stored->paused_at_ms, std::nullopt}, false};
  }
  PauseChangedPayload payload{
      .is_paused = paused, .paused_at_ms = std::nullopt, .pause_duration_ms = std::nullopt};
  if (paused) {
    payload.paused_at_ms = now_ms;
  } else {
    // A start of 1000 and a now of 91000 give 90000. A missing start gives 0, and a start later
    // than now gives a negative number that the next line turns into 0.
    const std::int64_t lasted = stored->paused_at_ms ? now_ms - *stored->paused_at_ms : 0;
    payload.pause_duration_ms = lasted > 0 ? lasted : 0;
  }
  // On resume the payload's paused_at_ms is empty, so ?2 sets the column to NULL and no old start
  // is left for a later pause.
  if (Status written =
          db::run_statement(**lease, kUpdatePause, static_cast<std::int64_t>(paused ? 1 : 0),
                            payload.paused_at_ms, format_timestamp(now));
      !written) {
    return std::move(written).error();
  }
  logging::logger("talmo_lib::commands::pet")->info("pause -> {}", paused);
  return PauseOutcome{payload, true};
}

}  // namespace

void to_json(Json& json, const PauseChangedPayload& payload) {
  json = Json{{"is_paused", payload.is_paused},
              {"paused_at_ms", payload.paused_at_ms},
              {"pause_duration_ms", payload.pause_duration_ms}};
}

Result<PauseOutcome> apply_pause(host::AppHandle& app, db::DbPool& pool, const Clock& clock,
                                 host::PauseMenuItem* pause_item, bool paused) {
  Result<PauseOutcome> outcome = store_pause(pool, clock, paused);
  if (!outcome) return outcome;
  // Reached also when nothing changed, so a window that asks for the current state still gets an
  // answer.
  app.emit_event(kPauseChangedEvent, Json(outcome->payload));
  if (pause_item) {
    pause_item->set_text(std::string(tray::pause_item_label(outcome->payload.is_paused)));
  }
  return outcome;
}

Result<bool> load_is_paused(db::DbPool& pool) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<std::optional<std::int64_t>> paused = db::query_optional_integer(**lease, kSelectIsPaused);
  if (!paused) return std::move(paused).error();
  // A missing row counts as not paused here, whereas apply_pause reports it as an error.
  return paused->value_or(0) != 0;
}

}  // namespace talmo::pause
