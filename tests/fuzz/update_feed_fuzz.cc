// The update feed, read for this machine's target and for another.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)talmo::update::parse_feed(text, talmo::update::current_target());
  (void)talmo::update::parse_feed(text, "windows-x86_64");
  return 0;
}
