// The session text kept in the credential vault, which another program may have written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "auth/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)talmo::auth::parse_session(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
