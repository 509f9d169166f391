/*
 * Builds the strings that a PKCE sign-in sends, keeping no state between calls. make_pkce_pair
 * joins two random tokens into the verifier and passes it to code_challenge. authorization_url
 * takes the challenge but not the verifier, and runs each variable value through form_encode.
 * redirect_uri supplies the address the browser returns to.
 */
#include "auth/oauth.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <uuid/uuid.h>

#include <array>

namespace talmo::auth {

std::string random_hex_token() {
  uuid_t bytes;
  uuid_generate_random(bytes);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char byte : bytes) {
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

// Hashes the verifier's hex text, not the bytes the digits stand for.
std::string code_challenge(const std::string& verifier) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
  // 32 digest bytes become 44 Base64 characters, and EVP_EncodeBlock adds a NUL, so 45 of the 48
  // bytes are used.
  std::array<unsigned char, 48> encoded{};
  const int length = EVP_EncodeBlock(encoded.data(), digest.data(), digest.size());
  std::string out(reinterpret_cast<const char*>(encoded.data()), static_cast<std::size_t>(length));
  // Swaps in the URL alphabet. 32 bytes leave one "=" at the end, and dropping it gives 43
  // characters.
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

PkcePair make_pkce_pair() {
  std::string verifier = random_hex_token() + random_hex_token();
  // Computed before the verifier is moved from below.
  std::string challenge = code_challenge(verifier);
  return {std::move(verifier), std::move(challenge)};
}

std::string redirect_uri(int port) {
  return "http://127.0.0.1:" + std::to_string(port) + "/callback";
}

std::string form_encode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would index before the start of kHex.
  for (const unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '*';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string authorization_url(const std::string& endpoint, const std::string& client_id,
                              const std::string& redirect, const std::string& challenge,
                              const std::string& state) {
  // Adds its own "?", so `endpoint` must come without a query.
  return endpoint + "?client_id=" + form_encode(client_id) +
         "&redirect_uri=" + form_encode(redirect) + "&response_type=code" +
         "&code_challenge=" + form_encode(challenge) + "&code_challenge_method=S256" +
         "&scope=" + form_encode("openid email profile") + "&state=" + form_encode(state);
}

}  // namespace talmo::auth
