// The test web service's in-memory data: accounts, sessions, pending Google codes and the
// application configuration. One mutex guards it all; route handlers lock it through lock().
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_service/sync_store.h"

namespace talmo::fake_service {

struct User {
  std::string email;  // as registered
  std::string password;
  std::optional<std::string> name;
  std::optional<int> age;
  bool verified = false;
};

struct Session {
  std::string id;
  std::string email_key;
  std::string device_id_hash;
  std::optional<std::string> device_name;
  std::string last_seen_at = "2026-01-01T00:00:00Z";
};

struct GoogleCode {
  std::string challenge;
  std::string redirect_uri;
};

// A file of the stand-in media store.
struct MediaFile {
  std::string body;
  bool chunked = false;  // sent without a length, in pieces
};

struct Store {
  std::map<std::string, User> users;        // by lower-case e-mail
  std::map<std::string, Session> sessions;  // by token
  std::map<std::string, GoogleCode> google_codes;
  // The account the fake Google page signs in as.
  std::string google_email = "google.user@example.com";
  bool google_email_verified = true;
  int device_limit = 2;
  nlohmann::ordered_json config = {
      {"authRequired", false}, {"killSwitch", false}, {"minAppVersion", nullptr}};
  int next_id = 1;
  SyncStore sync;
  std::map<std::string, MediaFile> media;  // by request path, "/media/en-us/manifest.json"
};

std::string email_key(const std::string& email);

}  // namespace talmo::fake_service
