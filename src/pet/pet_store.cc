/*
 * Reads the single pet row through a prepared query and turns a failed prepare, a failed step or
 * an absent row into an error result.
 */
#include "pet/pet_store.h"

namespace talmo::pet {
namespace {

// The column order is tied to the indexes 0 to 5 read in load_pet_state; change both together.
constexpr std::string_view kSelectPetState =
    "SELECT hunger_level, exp, level, position_x, position_y, is_paused\n"
    "FROM pet_state WHERE id = 1";

}  // namespace

Result<PetState> load_pet_state(db::Connection& connection) {
  Result<db::Statement> query = connection.prepare(kSelectPetState);
  if (!query) return std::move(query).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  // A step that succeeds without a row means the pet does not exist, which is kept apart from a
  // database error.
  if (!*found) return AppError::pet_not_found();
  return PetState{.hunger_level = query->column_double(0),
                  .exp = query->column_int64(1),
                  .level = query->column_int64(2),
                  .position_x = query->column_int64(3),
                  .position_y = query->column_int64(4),
                  .is_paused = query->column_int64(5) != 0,
                  .no_card_reason = std::nullopt};
}

}  // namespace talmo::pet
