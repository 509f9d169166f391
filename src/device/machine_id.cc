#include "device/machine_id.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

#include "db/card_uid.h"
#include "text/trim.h"

namespace talmo::device {
namespace {

constexpr std::size_t kMachineIdDigits = 32;
std::optional<std::string> normalised_machine_id(std::string_view content) {
  const std::string_view id = text::trim_white_space(content);
  const auto is_hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (id.size() != kMachineIdDigits || !std::all_of(id.begin(), id.end(), is_hex)) {
    return std::nullopt;
  }
  if (id.find_first_not_of('0') == std::string_view::npos) return std::nullopt;
  std::string lower(id);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::optional<std::string> hashed_machine_identity(std::string_view content,
                                                   std::string_view identifier) {
  const std::optional<std::string> machine_id = normalised_machine_id(content);
  if (!machine_id) return std::nullopt;

  const std::string input = std::string(identifier) + ":" + *machine_id;
  unsigned char digest[EVP_MAX_MD_SIZE];
  // SHA-256 over an in-memory buffer cannot fail short of memory exhaustion.
  EVP_Digest(input.data(), input.size(), digest, nullptr, EVP_sha256(), nullptr);

  db::Uuid bytes;
  std::copy_n(digest, bytes.size(), bytes.begin());
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x80);  // version 8
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 9562 variant
  return db::format_uuid(bytes);
}

}  // namespace talmo::device
