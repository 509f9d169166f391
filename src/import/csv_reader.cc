#include "import/csv_reader.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace talmo::import {

char choose_csv_delimiter(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  const auto commas = std::count(line.begin(), line.end(), ',');
  const auto semicolons = std::count(line.begin(), line.end(), ';');
  const auto tabs = std::count(line.begin(), line.end(), '\t');
  char delimiter = semicolons > commas ? ';' : ',';
  if (tabs > std::max(commas, semicolons)) delimiter = '\t';
  return delimiter;
}

namespace {

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// Reads the records of one text. A field is either unquoted (quotes in it are data) or opens with
// a quote: then doubled quotes inside stand for one, and whatever follows the closing quote up to
// the delimiter or the line end joins the field.
class RecordReader {
 public:
  RecordReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  void read(const CsvRecordHandler& on_record) {
    while (position_ < text_.size()) {
      if (is_line_end(text_[position_])) {  // empty lines make no record
        ++position_;
        continue;
      }
      fields_.clear();
      built_.clear();
      while (read_field()) {
      }
      if (!on_record(fields_)) return;
    }
  }

 private:
  // Adds the field at position_ and moves past its terminator; false when that ended the record.
  bool read_field() {
    if (position_ < text_.size() && text_[position_] == '"') {
      read_quoted_field();
    } else {
      fields_.push_back(unquoted_run());
    }
    if (position_ >= text_.size()) return false;
    const char terminator = text_[position_++];
    return terminator == delimiter_;
  }

  // The characters from position_ up to the delimiter, a line end or the end of the text.
  std::string_view unquoted_run() {
    const std::size_t start = position_;
    while (position_ < text_.size() && text_[position_] != delimiter_ &&
           !is_line_end(text_[position_])) {
      ++position_;
    }
    return text_.substr(start, position_ - start);
  }

  void read_quoted_field() {
    std::string_view field;        // the field while it is one piece of the text
    std::string* built = nullptr;  // the field once pieces had to be joined
    bool first_piece = true;
    const auto append = [&](std::string_view piece) {
      if (std::exchange(first_piece, false)) {
        field = piece;
        return;
      }
      if (built == nullptr) built = &built_.emplace_back(field);
      built->append(piece);
    };
    std::size_t start = position_ + 1;
    while (true) {
      const std::size_t quote = text_.find('"', start);
      if (quote == std::string_view::npos) {  // open to the end of the text
        append(text_.substr(start));
        position_ = text_.size();
        break;
      }
      if (quote + 1 < text_.size() && text_[quote + 1] == '"') {  // a doubled quote: keep one
        append(text_.substr(start, quote + 1 - start));
        start = quote + 2;
        continue;
      }
      append(text_.substr(start, quote - start));
      position_ = quote + 1;
      if (const std::string_view tail = unquoted_run(); !tail.empty()) append(tail);
      break;
    }
    fields_.push_back(built != nullptr ? std::string_view(*built) : field);
  }

  const std::string_view text_;
  const char delimiter_;
  std::size_t position_ = 0;
  std::vector<std::string_view> fields_;
  std::deque<std::string> built_;  // a deque, so views into earlier fields stay valid
};

}  // namespace

void read_csv_records(std::string_view text, char delimiter, const CsvRecordHandler& on_record) {
  RecordReader(text, delimiter).read(on_record);
}

}  // namespace talmo::import
