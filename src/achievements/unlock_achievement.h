// Unlocking one achievement on request, announced to other devices through the sync outbox.
// Thread-safe (the call borrows its own connection).
#pragma once

#include <string_view>

#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::achievements {

// "unlock_achievement": in one transaction, records `key` as unlocked and, when this call did so,
// queues an "achievement" outbox event stamped by `clock`. Returns true when this call unlocked
// the key, false when it already was (nothing written then). Any entry may be unlocked, automatic
// or Manual. Gives InvalidInput "unknown achievement key: <key>" for a key not in the table (exact
// bytes; nothing written), or Database (nothing written).
Result<bool> unlock_achievement(db::DbPool& pool, const Clock& clock, std::string_view key);

}  // namespace talmo::achievements
