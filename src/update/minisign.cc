/*
 * Parses minisign public keys and checks packages against minisign signatures with libsodium.
 * verify_signature splits the signature into its four lines, decodes the second and fourth, and
 * matches the algorithm and key id. Two Ed25519 checks follow: the package signature over the
 * package or its hash, then the global signature over that signature and the trusted comment. The
 * comment is returned only when both pass.
 */
#include "update/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace talmo::update {
namespace {

constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::size_t kSignatureBytes = crypto_sign_BYTES;

bool sodium_ready() {
  // Initialised once, even with several threads calling. sodium_init returns 1 when the library
  // was already started, so only a negative result is a failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::vector<unsigned char>> decode_base64(std::string_view text) {
  // An empty vector's buffer may be null, which the decoder must never be handed.
  if (text.empty()) return std::vector<unsigned char>{};
  // Base64 yields at most three bytes for four characters, so the text's own length is always room
  // enough; the resize below cuts the rest.
  std::vector<unsigned char> bytes(text.size());
  std::size_t length = 0;
  // No characters are set to be ignored and no end pointer is passed, so a stray character
  // anywhere fails the decoding instead of ending it early.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::string_view trim_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
    line.remove_suffix(1);
  }
  return line;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(trim_line_end(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The four lines of a signature file; feeds may carry the file base64-encoded as one line.
std::optional<std::vector<std::string_view>> signature_lines(std::string_view text,
                                                             std::string& decoded) {
  // The decoded file goes into the caller's string because the returned lines are views into it; a
  // local buffer would leave them dangling.
  if (!text.starts_with(kUntrustedPrefix)) {
    const auto bytes = decode_base64(trim_line_end(text));
    if (!bytes) return std::nullopt;
    decoded.assign(bytes->begin(), bytes->end());
    text = decoded;
  }
  auto lines = lines_of(text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) ||
      !lines[2].starts_with(kTrustedPrefix)) {
    return std::nullopt;
  }
  return lines;
}

bool verify_detached(const unsigned char* signature, std::span<const unsigned char> message,
                     const PublicKey& key) {
  return crypto_sign_verify_detached(signature, message.data(), message.size(), key.key.data()) ==
         0;
}

}  // namespace

Result<PublicKey> parse_public_key(std::string_view text) {
  const auto lines = lines_of(text);
  // Takes the last non-empty line, so both a bare key and a key file with a comment line above it
  // are accepted.
  const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                 [](std::string_view line) { return !line.empty(); });
  const auto bytes = last == lines.rend() ? std::nullopt : decode_base64(*last);
  // 42 bytes: the algorithm "Ed", an 8-byte key id from offset 2 and the 32-byte key from offset
  // 10.
  if (!bytes || bytes->size() != 2 + 8 + 32 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    return AppError::update_error("the update public key is not a minisign Ed25519 key");
  }
  PublicKey key;
  std::copy_n(bytes->begin() + 2, key.key_id.size(), key.key_id.begin());
  std::copy_n(bytes->begin() + 10, key.key.size(), key.key.begin());
  return key;
}

Result<std::string> verify_signature(const PublicKey& key, std::string_view signature,
                                     std::span<const unsigned char> package) {
  if (!sodium_ready()) return AppError::update_error("the signature library could not start");
  std::string decoded;
  const auto lines = signature_lines(signature, decoded);
  const auto body = lines ? decode_base64((*lines)[1]) : std::nullopt;
  const auto global = lines ? decode_base64((*lines)[3]) : std::nullopt;
  // The second line decodes to 2 + 8 + 64 = 74 bytes: algorithm, key id and signature. The fourth
  // is a bare 64-byte signature.
  if (!body || body->size() != 2 + 8 + kSignatureBytes || !global ||
      global->size() != kSignatureBytes) {
    return AppError::update_error("the package signature is not a minisign signature");
  }
  // "ED" signs the package's 64-byte BLAKE2b hash, "Ed" the package itself; the case of the second
  // letter decides what is verified below.
  const bool prehashed = (*body)[0] == 'E' && (*body)[1] == 'D';
  const bool legacy = (*body)[0] == 'E' && (*body)[1] == 'd';
  if (!prehashed && !legacy) {
    return AppError::update_error("the package signature uses an unsupported algorithm");
  }
  // A matching id proves nothing, as the id is not covered by a signature; the check gives a wrong
  // key its own error message.
  if (!std::equal(key.key_id.begin(), key.key_id.end(), body->begin() + 2)) {
    return AppError::update_error("the package was signed with a different key");
  }
  const unsigned char* const package_signature = body->data() + 10;
  bool package_ok = false;
  if (prehashed) {
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash(hash.data(), hash.size(), package.data(), package.size(), nullptr, 0);
    package_ok = verify_detached(package_signature, hash, key);
  } else {
    package_ok = verify_detached(package_signature, package, key);
  }
  if (!package_ok) return AppError::update_error("the package signature does not match");

  const std::string_view comment = (*lines)[2].substr(kTrustedPrefix.size());
  // The global signature covers the 64 signature bytes followed by the comment without its prefix,
  // in that order. This ties the comment to this package signature, so neither can be swapped
  // alone.
  std::vector<unsigned char> signed_comment(package_signature, package_signature + kSignatureBytes);
  signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
  if (!verify_detached(global->data(), signed_comment, key)) {
    return AppError::update_error("the trusted comment of the package signature does not match");
  }
  return std::string(comment);
}

}  // namespace talmo::update
