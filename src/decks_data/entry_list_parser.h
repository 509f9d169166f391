// Reads a JSON array of entry records against a fixed schema: the common reader under the four
// built-in word lists. Pure functions of their arguments; safe to call from any thread.
//
// Rules: the text holds exactly one array (white space around it is fine). Each element is an
// object, or an array of the field values in schema order. Keys match exactly; a schema key twice
// in one object is a fault; any other key is skipped with its value. A required field must be
// present with a text (or an integer); an optional text that is missing or null is absent, which is
// not the empty text. Values are taken as they stand. The first fault ends the read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "error/result.h"

namespace talmo::decks_data {

enum class FieldKind {
  kRequiredText,
  kOptionalText,
  kRequiredInteger,  // any signed 64-bit integer; no fraction, no text
};

struct FieldSchema {
  std::string_view key;
  FieldKind kind;
};

struct EntrySchema {
  std::string_view struct_name;         // named in faults, e.g. "OxfordEntry"
  std::span<const FieldSchema> fields;  // also the order of the array form
};

// One field's value: absent (std::monostate), a text, or an integer, as the field's kind says.
using FieldValue = std::variant<std::monostate, std::string, std::int64_t>;
// One entry: a value per schema field, in schema order. Required fields are never absent.
using RawEntry = std::vector<FieldValue>;

// Returns every entry in stored order. Fails with InvalidInput whose text is `failure_prefix`
// followed by the fault's message, " at line ", the line and " column " and the column (both
// counted in bytes; line from 1, column 0 before the first byte of a line), for example
// "missing field `word` at line 4 column 3". Writes nothing.
Result<std::vector<RawEntry>> parse_entry_list(std::string_view json, const EntrySchema& schema,
                                               std::string_view failure_prefix);

}  // namespace talmo::decks_data
