// minisign signatures checked with libsodium, as minisign itself checks them: the key id of the
// signature must be the public key's, the signature covers the package (Ed25519 over the bytes for
// the legacy "Ed" form, over their BLAKE2b-512 hash for the prehashed "ED" form), and the global
// signature binds the trusted comment to it. Pure; thread-safe.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::update {

struct PublicKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> key{};
};

// Reads a public key given as its base64 line or as the whole minisign.pub text. Errors:
// UpdateError when it is no Ed25519 minisign key.
Result<PublicKey> parse_public_key(std::string_view text);

// Checks `signature` (a .minisig file's text, or that text in base64 as release feeds carry it)
// over exactly `package` and returns the trusted comment. Errors: UpdateError naming what failed.
Result<std::string> verify_signature(const PublicKey& key, std::string_view signature,
                                     std::span<const unsigned char> package);

}  // namespace talmo::update
