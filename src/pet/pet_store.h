// Reading the pet row (`pet_state`, row 1) into the record the web interface sees. Same thread
// rules as the connection passed in.
#pragma once

#include "db/sqlite.h"
#include "error/result.h"
#include "pet/pet_state.h"

namespace talmo::pet {

// Returns row 1 with no_card_reason left empty. Errors: PetNotFound without the row; Database.
Result<PetState> load_pet_state(db::Connection& connection);

}  // namespace talmo::pet
