// The pieces of Google's authorization-code flow with PKCE (S256) that are pure: random tokens,
// the code challenge, the redirect URI and the authorization URL.
#pragma once

#include <string>

namespace talmo::auth {

// 32 lowercase hex digits: the 16 bytes of a new random version-4 UUID.
std::string random_hex_token();

struct PkcePair {
  std::string verifier;   // two tokens: 64 hex digits
  std::string challenge;  // base64url(SHA-256(verifier)) without padding: 43 characters
};
PkcePair make_pkce_pair();
std::string code_challenge(const std::string& verifier);

// "http://127.0.0.1:{port}/callback"
std::string redirect_uri(int port);

// `endpoint` with client_id, redirect_uri, response_type, code_challenge, code_challenge_method,
// scope and state form-encoded in that order.
std::string authorization_url(const std::string& endpoint, const std::string& client_id,
                              const std::string& redirect, const std::string& challenge,
                              const std::string& state);

// application/x-www-form-urlencoded form of `text` (a space becomes "+").
std::string form_encode(const std::string& text);

}  // namespace talmo::auth
