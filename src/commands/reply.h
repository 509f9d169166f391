// Reply: the one answer to a command call. A success carries the JSON value (null for a unit
// result); a failure carries either the {code, message} record of an AppError or, when the call
// was refused before its handler ran, a plain JSON string.
#pragma once

#include <string>
#include <utility>

#include "error/result.h"
#include "host/json.h"

namespace talmo::commands {

struct Reply {
  bool ok = true;
  Json value;
  // The handler answers later through its context's responder; nothing is sent now.
  bool deferred = false;

  static Reply success(Json value) { return {true, std::move(value)}; }
  static Reply rejection(std::string text) { return {false, Json(std::move(text))}; }
  static Reply error(const AppError& error) { return {false, error.to_json()}; }
  static Reply later() { return {true, nullptr, true}; }
};

// A unit result succeeds with null.
inline Reply reply_with(const Status& status) {
  return status ? Reply::success(nullptr) : Reply::error(status.error());
}

// Any value nlohmann can write (records through their `to_json`).
template <typename T>
Reply reply_with(const Result<T>& result) {
  if (!result) return Reply::error(result.error());
  return Reply::success(Json(*result));
}

// The reply as JSON text. Writing can fail (for instance on text that is not UTF-8): the call is
// then rejected with the writer's own message.
struct WireReply {
  bool ok;
  std::string json;
};
WireReply to_wire(const Reply& reply);

}  // namespace talmo::commands
