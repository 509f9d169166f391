// Google sign-in: a stand-in for Google's authorization page, which redirects at once to the
// loopback callback with a code bound to the PKCE challenge, and the service's code exchange,
// which checks the verifier against that challenge.
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <string>

#include "fake_service/fake_service.h"

namespace talmo::fake_service {
namespace {

// Computes the S256 form of a PKCE verifier. The 32 digest bytes encode to 44 characters, the last
// one '=' padding, so the result is 43 characters long. EVP_EncodeBlock also writes a closing zero
// byte, which its returned length leaves out and the 64-byte buffer has room for.
std::string base64url_sha256(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  unsigned char encoded[64] = {};
  const int length = EVP_EncodeBlock(encoded, digest, SHA256_DIGEST_LENGTH);
  std::string out(reinterpret_cast<char*>(encoded), static_cast<std::size_t>(length));
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

}  // namespace

void add_google_routes(FakeService& service) {
  FakeService* const s = &service;

  service.get("/o/oauth2/v2/auth", [s](const httplib::Request& req, httplib::Response& res) {
    const std::string redirect = req.get_param_value("redirect_uri");
    // Only a loopback redirect with the S256 method and the code flow is accepted; anything else
    // gets a bare 400 and no code.
    if (!redirect.starts_with("http://127.0.0.1:") ||
        req.get_param_value("code_challenge_method") != "S256" ||
        req.get_param_value("response_type") != "code") {
      res.status = 400;
      return;
    }
    auto lock = s->lock();
    const std::string code = "google-code-" + std::to_string(s->store().next_id++);
    // Keeps the challenge and the redirect address with the code, because the exchange must
    // present a matching verifier and the same address.
    s->store().google_codes[code] = {req.get_param_value("code_challenge"), redirect};
    res.status = 302;
    // The state was percent-decoded when read, so it is encoded again here. The code holds only
    // letters, digits and hyphens and needs no encoding.
    res.set_header("Location",
                   redirect + "?code=" + code + "&state=" +
                       httplib::detail::encode_query_param(req.get_param_value("state")));
  });

  service.post("/api/auth/oauth/google", [s](const httplib::Request& req, httplib::Response& res) {
    const auto body = parse_body(req);
    if (!body.is_object() || !body.contains("code") || !body["code"].is_string() ||
        !body.contains("codeVerifier") || !body["codeVerifier"].is_string() ||
        !body.contains("redirectUri") || !body["redirectUri"].is_string()) {
      return send_error(res, 400, "oauth_exchange_failed");
    }
    auto lock = s->lock();
    Store& store = s->store();
    const auto found = store.google_codes.find(body["code"]);
    // All three mismatches give one error, and none of them uses up the code, so a later exchange
    // with the right values still works.
    if (found == store.google_codes.end() ||
        found->second.challenge != base64url_sha256(body["codeVerifier"]) ||
        found->second.redirect_uri != body["redirectUri"]) {
      return send_error(res, 400, "oauth_exchange_failed");
    }
    // From here the code is spent, even if the sign-in is then refused for an unverified address
    // or the device limit.
    store.google_codes.erase(found);
    if (!store.google_email_verified) return send_error(res, 400, "oauth_email_unverified");
    const std::string key = email_key(store.google_email);
    // The first sign-in creates a verified account. An account already registered under this
    // address is left as it is, and its stored spelling of the address is what the reply returns.
    if (!store.users.contains(key)) store.users[key] = User{store.google_email, "", {}, {}, true};
    const auto token = open_session(store, key, body);
    if (!token) return send_error(res, 403, "device_limit");
    send_json(res, 200, {{"sessionToken", *token}, {"email", store.users[key].email}});
  });
}

}  // namespace talmo::fake_service
