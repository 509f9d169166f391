#include "import/csv_reader.h"

#include <algorithm>

namespace talmo::import {

char choose_csv_delimiter(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  const auto commas = std::ranges::count(line, ',');
  const auto semicolons = std::ranges::count(line, ';');
  const auto tabs = std::ranges::count(line, '\t');
  char delimiter = semicolons > commas ? ';' : ',';
  if (tabs > std::max(commas, semicolons)) delimiter = '\t';
  return delimiter;
}

namespace {

// Builds records one character at a time.
class RecordBuilder {
 public:
  explicit RecordBuilder(char delimiter) : delimiter_(delimiter) {}

  void feed(char c) {
    const bool line_end = c == '\n' || c == '\r';
    switch (state_) {
      case State::kRecordStart:
        if (line_end) return;  // empty lines make no record
        [[fallthrough]];
      case State::kFieldStart:
        if (c == '"') {
          state_ = State::kQuoted;
        } else {
          unquoted(c, line_end);
        }
        return;
      case State::kField:
        unquoted(c, line_end);
        return;
      case State::kQuoted:
        if (c == '"') {
          state_ = State::kQuoteInQuoted;
        } else {
          field_ += c;
        }
        return;
      case State::kQuoteInQuoted:
        if (c == '"') {
          field_ += '"';
          state_ = State::kQuoted;
        } else {
          unquoted(c, line_end);
        }
        return;
    }
  }

  std::vector<CsvRecord> finish() && {
    if (state_ != State::kRecordStart) end_record();
    return std::move(records_);
  }

 private:
  enum class State { kRecordStart, kFieldStart, kField, kQuoted, kQuoteInQuoted };

  // A character outside quotes: ends the field or the record, or is part of the field.
  void unquoted(char c, bool line_end) {
    if (c == delimiter_) {
      end_field();
      state_ = State::kFieldStart;
    } else if (line_end) {
      end_record();
    } else {
      field_ += c;
      state_ = State::kField;
    }
  }
  void end_field() {
    record_.push_back(std::move(field_));
    field_.clear();
  }
  void end_record() {
    end_field();
    records_.push_back(std::move(record_));
    record_.clear();
    state_ = State::kRecordStart;
  }

  const char delimiter_;
  State state_ = State::kRecordStart;
  std::string field_;
  CsvRecord record_;
  std::vector<CsvRecord> records_;
};

}  // namespace

std::vector<CsvRecord> read_csv_records(std::string_view text, char delimiter) {
  RecordBuilder builder(delimiter);
  for (const char c : text) builder.feed(c);
  return std::move(builder).finish();
}

}  // namespace talmo::import
