#include "device/uuid_text.h"

#include <uuid/uuid.h>

namespace talmo::device {
namespace {

constexpr std::size_t kTextLength = 36;

}  // namespace

std::string uuid_text(const UuidBytes& bytes) {
  char text[kTextLength + 1];
  uuid_unparse_lower(bytes.data(), text);
  return std::string(text, kTextLength);
}

std::string random_uuid_text() {
  UuidBytes bytes;
  uuid_generate_random(bytes.data());
  return uuid_text(bytes);
}

}  // namespace talmo::device
