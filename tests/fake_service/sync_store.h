// The test web service's sync data: per account, every pushed event and user card under one
// rising update sequence number, which the pull pages through. Guarded by the service's lock.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace talmo::fake_service {

struct SyncItem {
  std::int64_t usn = 0;
  nlohmann::ordered_json record;  // the PulledEvent or PulledCard as it is handed out
};

struct SyncAccountData {
  std::vector<SyncItem> events;           // in usn order
  std::map<std::string, SyncItem> cards;  // by card uid
  std::set<std::string> event_ids;
  std::map<std::string, std::string> word_holders;  // lower-case word of a live card -> its uid
  std::int64_t usn = 0;
};

struct SyncStore {
  std::map<std::string, SyncAccountData> accounts;  // by lower-case e-mail
  // Records per pull page.
  int page_size = 500;
  // How many of the next sync requests are carried out but answered 502, as if the reply were
  // lost on the way.
  int drop_replies = 0;
};

}  // namespace talmo::fake_service
