/*
 * Steps a statement once, reporting a failed step before treating a missing row as an error.
 */
#include "db/query.h"

namespace talmo::db {

Status step_required_row(Statement& statement) {
  Result<bool> row = statement.step();
  if (!row) return std::move(row).error();
  if (!*row) return AppError::database(std::string(kNoRowsText));
  return {};
}

}  // namespace talmo::db
