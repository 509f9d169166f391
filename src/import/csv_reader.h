// The CSV dialect of the vocabulary import: one delimiter per file (comma, semicolon or tab, chosen
// from the first line), double-quoted fields with doubled quotes inside, CR, LF or CR LF record
// ends, no records for empty lines, any number of fields per record. Pure functions, thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talmo::import {

using CsvRecord = std::vector<std::string>;

// Returns the delimiter for `text`: the comma, unless its first line (up to the first LF, without
// a CR before it) holds more semicolons than commas (then the semicolon), then the tab when it
// holds more tabs than the larger of those two counts. Quotes are not interpreted while counting.
char choose_csv_delimiter(std::string_view text);

// Returns every record of `text` in order, fields unquoted but not trimmed. Never fails: a quote
// left open runs to the end of the text.
std::vector<CsvRecord> read_csv_records(std::string_view text, char delimiter);

}  // namespace talmo::import
