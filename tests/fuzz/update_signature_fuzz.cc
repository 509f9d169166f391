// A package signature as the feed hands it over (plain or base64), checked against a fixed key and
// package, and the same text read as a public key.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/minisign.h"

namespace {

// A minisign public key (its secret half is not kept anywhere); the seeds sign kPackage with it.
constexpr std::string_view kPublicKey = "RWTUHV5i5IiOF8ncky2aq4O25M7E4adN4QgPDZ/aBFBiMRYnjWk3tcxy";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const auto key = talmo::update::parse_public_key(kPublicKey);
  if (key) {
    static constexpr unsigned char kPackage[] = "package";
    (void)talmo::update::verify_signature(*key, text, kPackage);
  }
  (void)talmo::update::parse_public_key(text);
  return 0;
}
