/*
 * Turns a call's JSON arguments into typed values and records the first thing that goes wrong as
 * the rejection text. The public readers look a key up through required() or optional(), check the
 * JSON type and then the range, and hand a mismatch to fail_type() or fail_value(), which word it
 * through describe(). A non-empty rejection_ is the failed state; from then on optional() finds
 * nothing, so later argument reads yield empty results and leave the first text alone.
 */
#include "commands/args.h"

#include <fmt/format.h>

#include <limits>

namespace talmo::commands {
namespace {

// How a found JSON value is named in a type-mismatch reason.
std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return fmt::format("boolean `{}`", value.get<bool>());
    case Json::value_t::number_integer:
      return fmt::format("integer `{}`", value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      // Read as unsigned so that a value above the signed range is quoted as sent:
      // 18446744073709551615 would otherwise print as -1.
      return fmt::format("integer `{}`", value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return fmt::format("floating point `{}`", value.dump());
    case Json::value_t::string:
      // dump() supplies the surrounding quotes and the escapes, so a text sent in place of a
      // number shows as string "12".
      return fmt::format("string {}", value.dump());
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    case Json::value_t::binary:
      return "byte array";
    case Json::value_t::discarded:
      return "discarded value";
  }
  return "unknown value";
}

}  // namespace

// Only the command name is copied. The arguments and the states are held by reference, so both
// must outlive the reader.
ArgReader::ArgReader(std::string_view command, const Json& args, const ManagedStates& states)
    : command_(command), args_(args), states_(states) {}

void ArgReader::fail(std::string_view key, const std::string& reason) {
  if (failed()) return;
  rejection_ = fmt::format("invalid args `{}` for command `{}`: {}", key, command_, reason);
}

void ArgReader::fail_type(std::string_view key, const Json& found, std::string_view expected) {
  fail(key, fmt::format("invalid type: {}, expected {}", describe(found), expected));
}

// For a value of the right JSON type outside the target's range, such as 256 for a u8; a wrong
// type goes to fail_type().
void ArgReader::fail_value(std::string_view key, const Json& found, std::string_view expected) {
  fail(key, fmt::format("invalid value: {}, expected {}", describe(found), expected));
}

void ArgReader::fail_state(std::string_view key) {
  if (failed()) return;
  rejection_ = fmt::format(
      "state not managed for field `{}` on command `{}`. You must call `.manage()` before using "
      "this command",
      key, command_);
}

// Null stands for three cases alike: an earlier failure, arguments that are no object, and an
// absent key. A key holding JSON null gives a non-null pointer, which callers test with is_null().
// The pointer refers into args_.
const Json* ArgReader::optional(std::string_view key) {
  if (failed() || !args_.is_object()) return nullptr;
  const auto found = args_.find(key);
  return found == args_.end() ? nullptr : &*found;
}

const Json* ArgReader::required(std::string_view key) {
  const Json* value = optional(key);
  // An earlier failure makes the lookup null as well, but fail() then keeps the older text, so no
  // false missing-key report appears.
  if (value == nullptr) {
    fail(key, fmt::format("command {} missing required key {}", command_, key));
  }
  return value;
}

std::optional<std::int64_t> ArgReader::read_i64(std::string_view key, const Json& value) {
  // is_number_integer() holds for unsigned values too, hence the second test. Unsigned ones are
  // compared with the i64 maximum before the cast, which would otherwise turn a large value
  // negative.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return static_cast<std::int64_t>(number);
    }
    fail_value(key, value, "i64");
    return std::nullopt;
  }
  fail_type(key, value, "i64");
  return std::nullopt;
}

// The 0 returned on failure looks like a real 0, so the result means nothing until failed() has
// been checked.
std::int64_t ArgReader::i64(std::string_view key) {
  const Json* value = required(key);
  if (value == nullptr) return 0;
  return read_i64(key, *value).value_or(0);
}

std::uint8_t ArgReader::u8(std::string_view key) {
  const Json* value = required(key);
  if (value == nullptr) return 0;
  // Stops fractions here, because get() would truncate them and let 12.5 pass as 12.
  if (!value->is_number_integer()) {
    fail_type(key, *value, "u8");
    return 0;
  }
  const bool fits = value->is_number_unsigned()
                        ? value->get<std::uint64_t>() <= 255
                        : value->get<std::int64_t>() >= 0 && value->get<std::int64_t>() <= 255;
  if (!fits) {
    fail_value(key, *value, "u8");
    return 0;
  }
  return static_cast<std::uint8_t>(value->get<std::int64_t>());
}

bool ArgReader::boolean(std::string_view key) {
  const Json* value = required(key);
  if (value == nullptr) return false;
  if (!value->is_boolean()) {
    fail_type(key, *value, "a boolean");
    return false;
  }
  return value->get<bool>();
}

std::string ArgReader::text(std::string_view key) {
  const Json* value = required(key);
  if (value == nullptr) return {};
  if (!value->is_string()) {
    fail_type(key, *value, "a string");
    return {};
  }
  return value->get<std::string>();
}

std::optional<std::string> ArgReader::optional_text(std::string_view key) {
  const Json* value = optional(key);
  // An explicit null counts as absent, so neither is a failure; any other non-string is.
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_string()) {
    fail_type(key, *value, "a string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<std::int64_t> ArgReader::optional_i64(std::string_view key) {
  const Json* value = optional(key);
  if (value == nullptr || value->is_null()) return std::nullopt;
  return read_i64(key, *value);
}

std::vector<std::uint8_t> ArgReader::bytes(std::string_view key) {
  const Json* value = required(key);
  if (value == nullptr) return {};
  if (!value->is_array()) {
    fail_type(key, *value, "a sequence");
    return {};
  }
  std::vector<std::uint8_t> out;
  out.reserve(value->size());
  for (const Json& item : *value) {
    // The integer test comes first, since get() throws on a string and truncates a fraction.
    const bool byte = item.is_number_integer() && item.get<std::int64_t>() >= 0 &&
                      item.get<std::int64_t>() <= 255 &&
                      !(item.is_number_unsigned() && item.get<std::uint64_t>() > 255);
    if (!byte) {
      if (item.is_number_integer()) {
        fail_value(key, item, "u8");
      } else {
        fail_type(key, item, "u8");
      }
      // Drops the bytes read so far: [1, 300] yields an empty list and a rejection naming 300.
      return {};
    }
    out.push_back(static_cast<std::uint8_t>(item.get<std::int64_t>()));
  }
  return out;
}

std::vector<std::int64_t> ArgReader::i64_list(std::string_view key) {
  const Json* value = required(key);
  if (value == nullptr) return {};
  if (!value->is_array()) {
    fail_type(key, *value, "a sequence");
    return {};
  }
  std::vector<std::int64_t> out;
  for (const Json& item : *value) {
    const auto number = read_i64(key, item);
    // One bad item empties the whole list; read_i64() has already recorded why.
    if (!number) return {};
    out.push_back(*number);
  }
  return out;
}

Json ArgReader::record(std::string_view key) {
  const Json* value = required(key);
  if (value == nullptr) return nullptr;
  if (!value->is_object()) {
    fail_type(key, *value, "a map");
    return nullptr;
  }
  return *value;
}

// Records no failure itself: an absent key and an explicit null both come back as null JSON, and
// the type is left to the caller's parser.
Json ArgReader::optional_value(std::string_view key) {
  const Json* value = optional(key);
  return value == nullptr ? Json(nullptr) : *value;
}

}  // namespace talmo::commands
