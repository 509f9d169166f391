#include "decks_data/entry_list_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

namespace talmo::decks_data {
namespace {

constexpr std::string_view kIntegerExpectation = "a signed 64-bit integer";
constexpr std::string_view kTextExpectation = "a string";

// Hands the lexer one byte at a time and counts how many it took, so that a fault found in a SAX
// callback can be placed in the text (the library reports positions only for syntax errors).
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, std::size_t* consumed) : at_(at), consumed_(consumed) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    ++*consumed_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  std::size_t* consumed_;
};

// A scalar JSON value as the SAX interface delivers it.
struct Scalar {
  enum class Kind { kNull, kBoolean, kInteger, kIntegerOutOfRange, kFloat, kString };
  Kind kind;
  std::string text;  // the string's value, or the literal as written
  std::int64_t integer = 0;
};

std::string describe(const Scalar& value) {
  switch (value.kind) {
    case Scalar::Kind::kNull:
      return "null";
    case Scalar::Kind::kBoolean:
      return fmt::format("boolean `{}`", value.text);
    case Scalar::Kind::kInteger:
    case Scalar::Kind::kIntegerOutOfRange:
      return fmt::format("integer `{}`", value.text);
    case Scalar::Kind::kFloat:
      return fmt::format("floating point `{}`", value.text);
    case Scalar::Kind::kString:
      return fmt::format("string \"{}\"", value.text);
  }
  return {};
}

std::string invalid_type(std::string_view found, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", found, expected);
}

std::string_view expectation(FieldKind kind) {
  return kind == FieldKind::kRequiredInteger ? kIntegerExpectation : kTextExpectation;
}

bool is_json_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The library's own description of a syntax error, without its "[json.exception...] parse error
// at line L, column C: " preamble (we place faults ourselves, the same way for every kind).
std::string syntax_message(const nlohmann::detail::exception& error) {
  const std::string_view what = error.what();
  const std::size_t colon = what.find(": ");
  return std::string(colon == std::string_view::npos ? what : what.substr(colon + 2));
}

struct Fault {
  std::string message;
  std::size_t consumed;  // bytes read when the fault was found
};

// SAX handler that builds RawEntry values and stops at the first fault.
class EntryListHandler {
 public:
  EntryListHandler(std::string_view text, const EntrySchema& schema, const std::size_t& consumed)
      : text_(text), schema_(schema), consumed_(consumed) {}

  bool null() { return on_scalar({Scalar::Kind::kNull, "null"}, consumed_); }
  bool boolean(bool value) {
    return on_scalar({Scalar::Kind::kBoolean, value ? "true" : "false"}, consumed_);
  }
  bool number_integer(std::int64_t value) {
    return on_scalar({Scalar::Kind::kInteger, std::to_string(value), value}, number_end());
  }
  bool number_unsigned(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return on_scalar({Scalar::Kind::kIntegerOutOfRange, std::to_string(value)}, number_end());
    }
    return on_scalar(
        {Scalar::Kind::kInteger, std::to_string(value), static_cast<std::int64_t>(value)},
        number_end());
  }
  bool number_float(double /*value*/, const std::string& literal) {
    // The library turns integers beyond 64 bits into floating point; keep them integers here.
    const bool integral = literal.find_first_of(".eE") == std::string::npos;
    return on_scalar({integral ? Scalar::Kind::kIntegerOutOfRange : Scalar::Kind::kFloat, literal},
                     number_end());
  }
  bool string(std::string& value) {
    return on_scalar({Scalar::Kind::kString, std::move(value)}, consumed_);
  }
  // JSON text carries no binary values.
  bool binary(nlohmann::json::binary_t& /*value*/) { return false; }

  bool start_object(std::size_t /*size*/) { return on_container_start("map", /*is_array=*/false); }
  bool start_array(std::size_t /*size*/) { return on_container_start("sequence", true); }
  bool end_object() { return skip_depth_ > 0 ? leave_skipped() : finish_object_entry(); }
  bool end_array() {
    if (skip_depth_ > 0) return leave_skipped();
    if (where_ == Where::kEntryArray) return finish_array_entry();
    where_ = Where::kDone;
    list_end_ = consumed_;
    return true;
  }

  bool key(std::string& key) {
    if (skip_depth_ > 0) return true;
    const auto& fields = schema_.fields;
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const FieldSchema& f) { return f.key == key; });
    next_field_ = static_cast<std::size_t>(found - fields.begin());
    if (found == fields.end()) return true;  // unknown keys are skipped with their value
    if (seen_[next_field_]) return fail(fmt::format("duplicate field `{}`", key), consumed_);
    seen_[next_field_] = true;
    return true;
  }

  bool parse_error(std::size_t position, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& error) {
    if (where_ == Where::kDone) {
      std::size_t at = list_end_;
      while (at < text_.size() && is_json_whitespace(text_[at])) ++at;
      fault_ = Fault{"trailing characters", std::min(at + 1, text_.size())};
    } else {
      fault_ = Fault{syntax_message(error), std::min(position, text_.size())};
    }
    return false;
  }

  const std::optional<Fault>& fault() const { return fault_; }
  std::vector<RawEntry> take_entries() { return std::move(entries_); }

 private:
  enum class Where { kTop, kList, kEntryObject, kEntryArray, kDone };

  std::size_t field_count() const { return schema_.fields.size(); }
  std::string entry_expectation() const { return fmt::format("struct {}", schema_.struct_name); }

  // The lexer reads one byte past a number before handing it over; leave that byte out.
  std::size_t number_end() const {
    if (consumed_ == 0) return 0;
    const char last = text_[std::min(consumed_, text_.size()) - 1];
    const bool part_of_number = (last >= '0' && last <= '9') || last == '.' || last == 'e' ||
                                last == 'E' || last == '+' || last == '-';
    return part_of_number ? consumed_ : consumed_ - 1;
  }

  bool fail(std::string message, std::size_t consumed) {
    fault_ = Fault{std::move(message), consumed};
    return false;
  }

  void begin_entry(Where form) {
    where_ = form;
    current_.assign(field_count(), FieldValue{});
    seen_.assign(field_count(), false);
    positional_count_ = 0;
  }

  bool on_scalar(Scalar value, std::size_t end) {
    if (skip_depth_ > 0) return true;
    switch (where_) {
      case Where::kTop:
        return fail(invalid_type(describe(value), "a sequence"), end);
      case Where::kList:
        return fail(invalid_type(describe(value), entry_expectation()), end);
      case Where::kEntryObject:
        if (next_field_ >= field_count()) return true;
        return assign(next_field_, std::move(value), end);
      case Where::kEntryArray: {
        const std::size_t index = positional_count_++;
        if (index >= field_count()) return true;  // counted; reported at the entry's end
        return assign(index, std::move(value), end);
      }
      case Where::kDone:
        break;
    }
    return true;
  }

  bool assign(std::size_t index, Scalar value, std::size_t end) {
    const FieldKind kind = schema_.fields[index].kind;
    switch (kind) {
      case FieldKind::kOptionalText:
        if (value.kind == Scalar::Kind::kNull) return true;  // absent
        [[fallthrough]];
      case FieldKind::kRequiredText:
        if (value.kind != Scalar::Kind::kString) {
          return fail(invalid_type(describe(value), kTextExpectation), end);
        }
        current_[index] = std::move(value.text);
        return true;
      case FieldKind::kRequiredInteger:
        if (value.kind == Scalar::Kind::kIntegerOutOfRange) {
          return fail(
              fmt::format("invalid value: {}, expected {}", describe(value), kIntegerExpectation),
              end);
        }
        if (value.kind != Scalar::Kind::kInteger) {
          return fail(invalid_type(describe(value), kIntegerExpectation), end);
        }
        current_[index] = value.integer;
        return true;
    }
    return true;
  }

  bool on_container_start(std::string_view found, bool is_array) {
    if (skip_depth_ > 0) {
      ++skip_depth_;
      return true;
    }
    switch (where_) {
      case Where::kTop:
        if (!is_array) return fail(invalid_type(found, "a sequence"), consumed_);
        where_ = Where::kList;
        return true;
      case Where::kList:
        begin_entry(is_array ? Where::kEntryArray : Where::kEntryObject);
        return true;
      case Where::kEntryObject:
        if (next_field_ >= field_count()) {
          skip_depth_ = 1;
          return true;
        }
        return fail(invalid_type(found, expectation(schema_.fields[next_field_].kind)), consumed_);
      case Where::kEntryArray: {
        const std::size_t index = positional_count_++;
        if (index >= field_count()) {
          skip_depth_ = 1;
          return true;
        }
        return fail(invalid_type(found, expectation(schema_.fields[index].kind)), consumed_);
      }
      case Where::kDone:
        break;
    }
    return true;
  }

  bool leave_skipped() {
    --skip_depth_;
    return true;
  }

  bool finish_object_entry() {
    for (std::size_t i = 0; i < field_count(); ++i) {
      if (!seen_[i] && schema_.fields[i].kind != FieldKind::kOptionalText) {
        return fail(fmt::format("missing field `{}`", schema_.fields[i].key), consumed_);
      }
    }
    return push_entry();
  }

  bool finish_array_entry() {
    if (positional_count_ != field_count()) {
      return fail(fmt::format("invalid length {}, expected struct {} with {} elements",
                              positional_count_, schema_.struct_name, field_count()),
                  consumed_);
    }
    return push_entry();
  }

  bool push_entry() {
    entries_.push_back(std::move(current_));
    where_ = Where::kList;
    return true;
  }

  std::string_view text_;
  const EntrySchema& schema_;
  const std::size_t& consumed_;

  Where where_ = Where::kTop;
  std::size_t skip_depth_ = 0;  // > 0 inside a value that is being skipped
  std::size_t next_field_ = 0;  // the field the next value sets; field_count() means skip it
  std::size_t positional_count_ = 0;
  std::size_t list_end_ = 0;
  RawEntry current_;
  std::vector<bool> seen_;
  std::vector<RawEntry> entries_;
  std::optional<Fault> fault_;
};

// Line from 1 and column from 0, both after the first `consumed` bytes.
std::string place(std::string_view text, std::size_t consumed) {
  const std::string_view before = text.substr(0, consumed);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t line_start = before.rfind('\n');
  const std::size_t column =
      line_start == std::string_view::npos ? consumed : consumed - line_start - 1;
  return fmt::format("at line {} column {}", line, column);
}

}  // namespace

Result<std::vector<RawEntry>> parse_entry_list(std::string_view json, const EntrySchema& schema,
                                               std::string_view failure_prefix) {
  std::size_t consumed = 0;
  EntryListHandler handler(json, schema, consumed);
  const CountingIterator first(json.data(), &consumed);
  const CountingIterator last(json.data() + json.size(), &consumed);
  // The library reports syntax errors through the handler, but keep any stray exception local.
  try {
    nlohmann::json::sax_parse(first, last, &handler);
  } catch (const nlohmann::json::exception& error) {
    return AppError::invalid_input(fmt::format("{}{}", failure_prefix, error.what()));
  }
  if (const auto& fault = handler.fault()) {
    return AppError::invalid_input(
        fmt::format("{}{} {}", failure_prefix, fault->message, place(json, fault->consumed)));
  }
  return handler.take_entries();
}

}  // namespace talmo::decks_data
