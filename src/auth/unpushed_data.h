// Whether anything recorded on this device still waits for upload. Same thread rules as the pool.
#pragma once

#include "db/pool.h"
#include "error/result.h"

namespace talmo::auth {

// True when outbox events or user cards wait for upload. Errors: Database.
Result<bool> has_unpushed_data(db::DbPool& pool);

}  // namespace talmo::auth
