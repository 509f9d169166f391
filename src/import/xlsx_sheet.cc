#include "import/xlsx_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "import/xlsx_cell_text.h"
#include "import/xlsx_xml.h"

namespace talmo::import {
namespace {

std::optional<std::uint32_t> parse_index(std::string_view digits) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The column of a cell reference such as "B3" (2), or nothing when it does not start with letters
// or names a column beyond `max_columns`.
std::optional<std::uint32_t> reference_column(std::string_view reference,
                                              std::uint32_t max_columns) {
  std::uint32_t column = 0;
  std::size_t letters = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + static_cast<std::uint32_t>(c - 'A' + 1);
    if (column > max_columns) return std::nullopt;
    ++letters;
  }
  if (letters == 0) return std::nullopt;
  return column;
}

class SheetHandler final : public XmlHandler {
 public:
  SheetHandler(const XlsxLimits& limits, const SheetRowSink& sink) : limits_(limits), sink_(sink) {}

  Status on_start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "row") return start_row(attributes.get("r"));
    if (name == "c") return start_cell(attributes.get("r"), attributes.get("t"));
    if (!in_cell_) return {};
    if (name == "v") {
      start_value();
    } else if (name == "is") {
      in_inline_string_ = true;
    } else if (name == "rPh") {
      in_phonetic_ = true;
    } else if (name == "t" && in_inline_string_ && !in_phonetic_) {
      start_value();
    }
    return {};
  }

  Status on_end(std::string_view name) override {
    if (name == "v" || name == "t") {
      capturing_ = false;
    } else if (name == "rPh") {
      in_phonetic_ = false;
    } else if (name == "is") {
      in_inline_string_ = false;
    } else if (name == "c") {
      return end_cell();
    } else if (name == "row") {
      return end_row();
    }
    return {};
  }

  Status on_text(std::string_view text) override {
    if (capturing_) value_ += text;
    return {};
  }

 private:
  Status start_row(std::optional<std::string_view> reference) {
    std::optional<std::uint32_t> number = last_row_ + 1;
    if (reference) number = parse_index(*reference);
    if (!number || *number == 0 || *number > limits_.max_rows) {
      return AppError::xlsx(fmt::format("row number {} is beyond the sheet's {} rows",
                                        reference.value_or("").substr(0, 32), limits_.max_rows));
    }
    row_ = SheetRow{*number, {}, 0};
    next_column_ = 1;
    return {};
  }

  Status start_cell(std::optional<std::string_view> reference,
                    std::optional<std::string_view> type) {
    std::optional<std::uint32_t> column = next_column_;
    if (reference) column = reference_column(*reference, limits_.max_columns);
    if (!column || *column > limits_.max_columns) {
      return AppError::xlsx(fmt::format("cell {} is beyond the sheet's {} columns",
                                        reference.value_or("").substr(0, 32), limits_.max_columns));
    }
    in_cell_ = true;
    has_value_ = false;
    column_ = *column;
    type_.assign(type.value_or(""));
    value_.clear();
    return {};
  }

  void start_value() {
    capturing_ = true;
    has_value_ = true;
  }

  Status end_cell() {
    in_cell_ = false;
    next_column_ = column_ + 1;
    if (!has_value_ || (value_.empty() && (type_.empty() || type_ == "n"))) return {};
    SheetCell cell{column_, std::nullopt, {}};
    if (type_ == "s") {
      cell.shared_string = parse_index(value_);
      if (!cell.shared_string) return AppError::xlsx("invalid shared string index in a cell");
    } else {
      auto text = cell_value_text(type_, value_);
      if (!text) return std::move(text).error();
      cell.text = std::move(*text);
    }
    keep_leftmost(std::move(cell));
    return {};
  }

  // Keeps the row's kImportColumns leftmost valued cells, in column order.
  void keep_leftmost(SheetCell cell) {
    auto& cells = row_.cells;
    if (row_.count == cells.size()) {
      if (cell.column >= cells.back().column) return;
      --row_.count;
    }
    std::size_t at = row_.count;
    while (at > 0 && cells[at - 1].column > cell.column) {
      cells[at] = std::move(cells[at - 1]);
      --at;
    }
    cells[at] = std::move(cell);
    ++row_.count;
  }

  Status end_row() {
    last_row_ = row_.number;
    if (row_.count == 0) return {};
    if (rows_ >= limits_.max_rows) {
      return AppError::xlsx(fmt::format("the sheet has more than {} rows", limits_.max_rows));
    }
    ++rows_;
    return sink_(std::move(row_));
  }

  const XlsxLimits& limits_;
  const SheetRowSink& sink_;
  std::uint32_t rows_ = 0;  // handed to the sink
  SheetRow row_;
  std::uint32_t last_row_ = 0;
  std::uint32_t next_column_ = 1;
  bool in_cell_ = false;
  bool in_inline_string_ = false;
  bool in_phonetic_ = false;
  bool capturing_ = false;
  bool has_value_ = false;
  std::uint32_t column_ = 0;
  std::string type_;
  std::string value_;
};

}  // namespace

const SheetCell* SheetRow::at(std::uint32_t column) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (cells[i].column == column) return &cells[i];
  }
  return nullptr;
}

Status read_sheet_rows(const XlsxPackage& package, std::string_view part, const XlsxLimits& limits,
                       const SheetRowSink& sink, const std::stop_token& stop) {
  SheetHandler handler(limits, sink);
  return parse_xml_part(package, part, handler, stop);
}

Result<std::vector<SheetRow>> read_sheet_rows(const XlsxPackage& package, std::string_view part,
                                              const XlsxLimits& limits) {
  std::vector<SheetRow> rows;
  const auto keep = [&rows](SheetRow&& row) -> Status {
    rows.push_back(std::move(row));
    return {};
  };
  if (Status read = read_sheet_rows(package, part, limits, keep); !read) {
    return std::move(read).error();
  }
  // Writers list rows in order; sorting is for the few files that do not.
  const auto by_number = [](const SheetRow& a, const SheetRow& b) { return a.number < b.number; };
  if (!std::is_sorted(rows.begin(), rows.end(), by_number)) {
    std::stable_sort(rows.begin(), rows.end(), by_number);
  }
  return rows;
}

}  // namespace talmo::import
