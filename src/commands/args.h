// ArgReader: reads a command's camelCase arguments from its JSON object, in the order the command
// declares them. The first failure is kept as the call's rejection text and every later read
// returns an empty value, so a handler reads all its parameters and then checks `failed()` once.
// Not thread-safe (one per call).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/managed_states.h"
#include "host/json.h"

namespace talmo::commands {

class ArgReader {
 public:
  ArgReader(std::string_view command, const Json& args, const ManagedStates& states);

  std::int64_t i64(std::string_view key);
  std::uint8_t u8(std::string_view key);
  bool boolean(std::string_view key);
  std::string text(std::string_view key);
  std::optional<std::string> optional_text(std::string_view key);
  std::optional<std::int64_t> optional_i64(std::string_view key);
  std::vector<std::uint8_t> bytes(std::string_view key);
  std::vector<std::int64_t> i64_list(std::string_view key);
  // The JSON object under `key`, for a record argument; null JSON after a failure.
  Json record(std::string_view key);
  // The raw value under `key`, null when absent, for arguments read by their own parser.
  Json optional_value(std::string_view key);

  // The registered state of type T, taken under the handler's parameter name `key` ("db").
  template <typename T>
  std::shared_ptr<T> state(std::string_view key) {
    auto value = states_.get<T>();
    if (!value) fail_state(key);
    return value;
  }

  // The registered state of type T, or null when none is registered (no failure).
  template <typename T>
  std::shared_ptr<T> optional_state() const {
    return states_.get<T>();
  }

  bool failed() const { return !rejection_.empty(); }
  // The plain text with which the call is rejected (not an error record).
  const std::string& rejection() const { return rejection_; }

 private:
  // The value under `key`, or null after recording a missing-key failure.
  const Json* required(std::string_view key);
  const Json* optional(std::string_view key);
  void fail_type(std::string_view key, const Json& found, std::string_view expected);
  void fail_value(std::string_view key, const Json& found, std::string_view expected);
  void fail_state(std::string_view key);
  void fail(std::string_view key, const std::string& reason);
  std::optional<std::int64_t> read_i64(std::string_view key, const Json& value);

  const std::string command_;
  const Json& args_;
  const ManagedStates& states_;
  std::string rejection_;
};

}  // namespace talmo::commands
