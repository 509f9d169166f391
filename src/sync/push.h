// The two upload steps of a sync cycle: events waiting in the outbox and user cards whose content
// changed, read 1000 rows at a time, cut into requests of at most 256 KiB of records, and marked
// done one chunk at a time right after the service accepted it. A chunk the service refuses as
// such (see SyncCycleError::is_rejection) is split until the refused records are found; when the
// service accepted their neighbours they are set aside with a warning, so they cannot stop every
// later cycle, and otherwise the endpoint is what refuses: every mark stays. Log target
// talmo_lib::sync::push. Used by one cycle at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sync/cycle_context.h"
#include "sync/sync_error.h"

namespace talmo::sync {

inline constexpr std::int64_t kPushBatchSize = 1000;
inline constexpr std::size_t kMaxChunkBytes = 262144;

// Cuts `records` into chunks in order: a record joins the current chunk unless that would take
// the chunk's summed sizes over `max_bytes`; a record larger than that travels alone.
template <typename T>
std::vector<std::vector<T>> chunk_by_size(std::vector<T> records,
                                          const std::function<std::size_t(const T&)>& size_of,
                                          std::size_t max_bytes = kMaxChunkBytes) {
  std::vector<std::vector<T>> chunks;
  std::vector<T> current;
  std::size_t sum = 0;
  for (T& record : records) {
    const std::size_t size = size_of(record);
    sum += size;
    if (!current.empty() && sum > max_bytes) {
      chunks.push_back(std::move(current));
      current.clear();
      sum = size;
    }
    current.push_back(std::move(record));
  }
  if (!current.empty()) chunks.push_back(std::move(current));
  return chunks;
}

// Pushes every event with needs_push = 1. Errors: the first failing request's (earlier chunks
// stay marked), Local, AccountChanged.
CycleStatus push_events(const SyncContext& context);

// Pushes every marked user card; a card edited while its chunk was in flight keeps its mark.
// Errors as push_events.
CycleStatus push_cards(const SyncContext& context);

}  // namespace talmo::sync
