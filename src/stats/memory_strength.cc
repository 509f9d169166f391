/*
 * Counts the cards of active, unarchived decks by how firmly they are remembered, in one aggregate
 * query, and gives the counts as a struct that can be written as JSON. Cards neither reviewed nor
 * marked mastered are left out.
 */
#include "stats/memory_strength.h"

#include "db/query.h"

namespace talmo::stats {
namespace {

// The stability bands include their lower bound and exclude their upper one, so no card is counted
// twice: in state 2, a stability of 7.0 falls in the fourth column, not the third. A mastered_at
// mark outweighs state and stability, and a stability of 90 or more counts as mastered without it.
// SUM over no rows is NULL, so COALESCE turns an empty selection into zeros.
constexpr std::string_view kSelectMemoryStrength =
    "SELECT "
    "COALESCE(SUM(CASE WHEN s.mastered_at IS NULL AND s.state != 2 THEN 1 ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN s.mastered_at IS NULL AND s.state = 2 AND s.stability < 3 "
    "THEN 1 ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN s.mastered_at IS NULL AND s.state = 2 AND s.stability >= 3 "
    "AND s.stability < 7 THEN 1 ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN s.mastered_at IS NULL AND s.state = 2 AND s.stability >= 7 "
    "AND s.stability < 14 THEN 1 ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN s.mastered_at IS NULL AND s.state = 2 AND s.stability >= 14 "
    "AND s.stability < 30 THEN 1 ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN s.mastered_at IS NULL AND s.state = 2 AND s.stability >= 30 "
    "AND s.stability < 90 THEN 1 ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN s.mastered_at IS NOT NULL OR (s.state = 2 AND s.stability >= 90) "
    "THEN 1 ELSE 0 END), 0) "
    "FROM vocab_cards v "
    "JOIN srs_state s ON s.card_id = v.id "
    "JOIN decks d ON d.id = v.deck_id "
    "WHERE d.is_active = 1 AND d.is_archived = 0 "
    "AND (s.reps > 0 OR s.mastered_at IS NOT NULL)";

}  // namespace

void to_json(Json& json, const MemoryStrength& strength) {
  // Starts from a fresh object, so nothing the caller's value held before remains.
  json = Json::object();
  json["new_learning"] = strength.new_learning;
  json["budding"] = strength.budding;
  json["fragile"] = strength.fragile;
  json["fair"] = strength.fair;
  json["good"] = strength.good;
  json["strong"] = strength.strong;
  json["mastered"] = strength.mastered;
}

Result<MemoryStrength> get_memory_strength(db::DbPool& pool) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  // An aggregate without GROUP BY yields one row even when no card matches, so a required row is
  // right here.
  Result<db::Statement> row = db::query_required_row(**lease, kSelectMemoryStrength);
  if (!row) return std::move(row).error();
  // Columns are read by position, so the order of the sums in the query and these indexes must
  // change together.
  return MemoryStrength{.new_learning = row->column_int64(0),
                        .budding = row->column_int64(1),
                        .fragile = row->column_int64(2),
                        .fair = row->column_int64(3),
                        .good = row->column_int64(4),
                        .strong = row->column_int64(5),
                        .mastered = row->column_int64(6)};
}

}  // namespace talmo::stats
