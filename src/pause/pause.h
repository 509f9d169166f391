// The pet's pause: the pet row is its single source of truth; changing it tells every window
// ("app://pause-changed") and relabels the tray's pause item. Thread-safe as the pool is; the
// item relabels itself on the UI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "db/pool.h"
#include "error/result.h"
#include "host/app_handle.h"
#include "host/json.h"
#include "host/pause_menu_item.h"
#include "time/clock.h"

namespace talmo::pause {

inline constexpr std::string_view kPauseChangedEvent = "app://pause-changed";

struct PauseChangedPayload {
  bool is_paused = false;
  std::optional<std::int64_t> paused_at_ms;       // start of the running pause
  std::optional<std::int64_t> pause_duration_ms;  // only when this call ended a pause
};

// {is_paused, paused_at_ms, pause_duration_ms} in that order.
void to_json(Json& json, const PauseChangedPayload& payload);

struct PauseOutcome {
  PauseChangedPayload payload;
  bool changed = false;  // the stored state was changed
};

// Sets the pause to `paused`: pausing stores its start, resuming clears it and reports how long
// the pause lasted (0 when the start is unknown or later than now). Asking for the stored state
// writes nothing and reports the stored values without a duration. Either way it emits
// "app://pause-changed" with the payload and, when `pause_item` is given, relabels it.
// Errors: PetNotFound without the pet row; Database (nothing emitted, the label kept).
Result<PauseOutcome> apply_pause(host::AppHandle& app, db::DbPool& pool, const Clock& clock,
                                 host::PauseMenuItem* pause_item, bool paused);

// Returns the stored pause flag; false when the pet row is missing. Errors: Database.
Result<bool> load_is_paused(db::DbPool& pool);

}  // namespace talmo::pause
