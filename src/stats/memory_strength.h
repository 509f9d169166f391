// How strongly the learner holds the studied cards of active decks, as seven counts. Reads only;
// thread-safe (each call borrows its own connection).
#pragma once

#include <cstdint>

#include "db/pool.h"
#include "error/result.h"
#include "host/json.h"

namespace talmo::stats {

// Cards of active, unarchived decks that were reviewed or marked mastered, each in exactly one
// bucket by state and stability (days).
struct MemoryStrength {
  std::int64_t new_learning = 0;  // not in Review state
  std::int64_t budding = 0;       // Review, stability < 3
  std::int64_t fragile = 0;       // < 7
  std::int64_t fair = 0;          // < 14
  std::int64_t good = 0;          // < 30
  std::int64_t strong = 0;        // < 90
  std::int64_t mastered = 0;      // marked mastered, or Review with stability >= 90

  bool operator==(const MemoryStrength&) const = default;
};

// The seven counts in the order above, under the same keys.
void to_json(Json& json, const MemoryStrength& strength);

// "get_memory_strength". Gives Database.
Result<MemoryStrength> get_memory_strength(db::DbPool& pool);

}  // namespace talmo::stats
