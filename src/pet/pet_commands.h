// The pet commands that read or write the pet row directly: get_pet_state, save_pet_position,
// satiate_pet, set_new_card_cap, get_new_card_cap_setting. Each borrows its own pooled
// connection; thread-safe as the pool is.
#pragma once

#include <cstdint>

#include "db/pool.h"
#include "error/result.h"
#include "pet/pet_state.h"
#include "time/clock.h"

namespace talmo::pet {

// Returns the pet row with the due status's no_card_reason. Errors: PetNotFound without the row;
// Database. Writes nothing.
Result<PetState> get_pet_state(db::DbPool& pool, const Clock& clock);

// Stores the position as given (no range check) and stamps updated_at. A missing row is left
// alone and still succeeds. Errors: Database.
Status save_pet_position(db::DbPool& pool, const Clock& clock, std::int64_t x, std::int64_t y);

// Lifts the hunger to at least 80.0 (never lowers it), stamps updated_at and returns the row, in
// one transaction. Errors: PetNotFound without the row (nothing committed); Database.
Result<PetState> satiate_pet(db::DbPool& pool, const Clock& clock);

// Stores the cap clamped to 1..30. A missing row is left alone and still succeeds.
// Errors: Database.
Status set_new_card_cap(db::DbPool& pool, std::int64_t cap);

// Returns the stored cap clamped to 1..30. Errors: Database, also without the row. Writes nothing.
Result<std::int64_t> get_new_card_cap_setting(db::DbPool& pool);

}  // namespace talmo::pet
