// The CSV dialect of the vocabulary import: one delimiter per file (comma, semicolon or tab, chosen
// from the first line), double-quoted fields with doubled quotes inside, CR, LF or CR LF record
// ends, no records for empty lines, any number of fields per record. Pure functions, thread-safe.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace talmo::import {

// Returns the delimiter for `text`: the comma, unless its first line (up to the first LF, without
// a CR before it) holds more semicolons than commas (then the semicolon), then the tab when it
// holds more tabs than the larger of those two counts. Quotes are not interpreted while counting.
char choose_csv_delimiter(std::string_view text);

// Receives one record's fields, unquoted but not trimmed, valid until it returns; returns false to
// stop reading.
using CsvRecordHandler = std::function<bool(std::span<const std::string_view> fields)>;

// Hands every record of `text` in order to `on_record`. Never fails: a quote left open runs to
// the end of the text. Fields that need no unquoting are views into `text`.
void read_csv_records(std::string_view text, char delimiter, const CsvRecordHandler& on_record);

}  // namespace talmo::import
