#include "decks_data/resident_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace talmo::decks_data {

void release_resident_pages(std::string_view bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  // Inward to whole pages: their neighbours may hold other data.
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes.size()) / page * page;
  if (end <= first) return;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace talmo::decks_data
