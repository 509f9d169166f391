/*
 * Carries out the pet commands as short SQL steps on the row with id 1. Each function borrows a
 * connection from the pool, passes a failure on as soon as it occurs and otherwise returns the
 * row, the cap or a plain status. Only satiate_pet opens a transaction, because it writes and then
 * reads back what it returns.
 */
#include "pet/pet_commands.h"

#include "db/query.h"
#include "pet/due_status.h"
#include "pet/pet_store.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

constexpr double kSatiatedHunger = 80.0;

constexpr std::string_view kUpdatePosition =
    "UPDATE pet_state\n"
    "SET position_x = ?1, position_y = ?2,\n"
    "updated_at = ?3\n"
    "WHERE id = 1";

// MAX with two arguments compares values within the row: 55.0 becomes 80.0, while 92.5 stays.
constexpr std::string_view kSatiate =
    "UPDATE pet_state\n"
    "SET hunger_level = MAX(hunger_level, ?1),\n"
    "updated_at = ?2\n"
    "WHERE id = 1";

constexpr std::string_view kUpdateCap = "UPDATE pet_state SET new_card_cap = ?1 WHERE id = 1";

constexpr std::string_view kSelectCap = "SELECT new_card_cap FROM pet_state WHERE id = 1";

}  // namespace

Result<PetState> get_pet_state(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  // Loading the row first makes a missing one PetNotFound; the due status could otherwise report
  // it as a Database error.
  Result<PetState> state = load_pet_state(**connection);
  if (!state) return state;
  Result<DueCardReadyPayload> due = compute_due_status(**connection, clock);
  if (!due) return std::move(due).error();
  state->no_card_reason = due->no_card_reason;
  return state;
}

Status save_pet_position(db::DbPool& pool, const Clock& clock, std::int64_t x, std::int64_t y) {
  Result<db::PooledConnection> connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return db::run_statement(**connection, kUpdatePosition, x, y, format_timestamp(clock.now()));
}

Result<PetState> satiate_pet(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  Result<db::Transaction> transaction = db::Transaction::begin(**connection);
  if (!transaction) return std::move(transaction).error();
  if (Status lifted =
          db::run_statement(**connection, kSatiate, kSatiatedHunger, format_timestamp(clock.now()));
      !lifted) {
    return std::move(lifted).error();
  }
  // An UPDATE that matches no row still succeeds, so this load is what notices a missing pet. It
  // runs before the commit, so the returned row is the one just written.
  Result<PetState> state = load_pet_state(**connection);
  if (!state) return state;
  if (Status committed = transaction->commit(); !committed) return std::move(committed).error();
  return state;
}

Status set_new_card_cap(db::DbPool& pool, std::int64_t cap) {
  Result<db::PooledConnection> connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return db::run_statement(**connection, kUpdateCap, effective_new_card_cap(cap));
}

Result<std::int64_t> get_new_card_cap_setting(db::DbPool& pool) {
  Result<db::PooledConnection> connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  Result<db::Statement> query = db::query_required_row(**connection, kSelectCap);
  if (!query) return std::move(query).error();
  // Clamped again on reading, since the column may hold a value that did not come through
  // set_new_card_cap: a stored 0 reads as 1.
  return effective_new_card_cap(query->column_int64(0));
}

}  // namespace talmo::pet
