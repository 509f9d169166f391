// ScriptedSyncTransport: a sync::SyncTransport whose replies a test scripts per request, recording
// every path and body it was given. Thread-safe.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sync/client.h"

namespace talmo::testing {

// Each call through the function from `transport()` records the request, runs the scripted answer,
// then passes its error on or wraps its value as a JSON reply with status 200. The function holds
// a pointer to this object, so the object must outlive it.
class ScriptedSyncTransport {
 public:
  struct Sent {
    std::string path;
    Json body;
  };
  using Answer = std::function<sync::SyncResult<Json>(const std::string& path, const Json& body)>;

  explicit ScriptedSyncTransport(Answer answer) : answer_(std::move(answer)) {}

  sync::SyncTransport transport() {
    return [this](std::string_view path, const Json& body) {
      {
        // The lock ends before `answer_` runs, so an answer may call `sent()` without deadlock and
        // finds its own request there. Calls from several threads can overlap inside `answer_`,
        // which must guard its own state.
        std::lock_guard lock(mu_);
        sent_.push_back({std::string(path), body});
      }
      sync::SyncResult<Json> answer = answer_(std::string(path), body);
      if (!answer) return sync::SyncResult<http::JsonReply>(std::move(answer).error());
      return sync::SyncResult<http::JsonReply>(http::JsonReply{
          std::move(answer).value(),
          {.endpoint = std::string(path), .status = 200, .content_type = "application/json"}});
    };
  }

  // Returns a copy, so the caller can read it while further requests are recorded.
  std::vector<Sent> sent() const {
    std::lock_guard lock(mu_);
    return sent_;
  }

 private:
  Answer answer_;
  mutable std::mutex mu_;
  std::vector<Sent> sent_;  // guarded by mu_
};

}  // namespace talmo::testing
