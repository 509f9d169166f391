// A time read back from the database, where another program or an old version may have put any
// text; whatever it reads as must format again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "time/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto time =
      talmo::parse_stored_time(std::string_view(reinterpret_cast<const char*>(data), size));
  if (time) (void)talmo::format_timestamp_millis(*time);
  return 0;
}
