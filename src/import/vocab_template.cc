#include "import/vocab_template.h"

#include "import/xlsx_writer.h"

namespace talmo::import {
namespace {

struct Column {
  const char* header;
  double width;  // in the spreadsheet's character units
};
constexpr Column kColumns[] = {{"word", 18}, {"meaning", 28}, {"example", 36}};

// The sample rows; an empty text leaves its cell empty (the example is optional).
constexpr const char* kSamples[][3] = {
    {"hello", "a greeting", "Hi, everyone!"},
    {"cat", "a small animal", ""},
};

Status fill_template(lxw_workbook* workbook) {
  lxw_format* bold = workbook_add_format(workbook);
  if (bold == nullptr) return AppError::xlsx("cannot add a format");
  format_set_bold(bold);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  if (sheet == nullptr) return AppError::xlsx("cannot add a worksheet");

  for (lxw_col_t col = 0; col < std::size(kColumns); ++col) {
    if (Status set =
            xlsx_status(worksheet_set_column(sheet, col, col, kColumns[col].width, nullptr));
        !set) {
      return set;
    }
    if (Status written =
            xlsx_status(worksheet_write_string(sheet, 0, col, kColumns[col].header, bold));
        !written) {
      return written;
    }
  }
  for (lxw_row_t row = 0; row < std::size(kSamples); ++row) {
    for (lxw_col_t col = 0; col < std::size(kSamples[row]); ++col) {
      const std::string_view text = kSamples[row][col];
      if (text.empty()) continue;
      if (Status written =
              xlsx_status(worksheet_write_string(sheet, row + 1, col, text.data(), nullptr));
          !written) {
        return written;
      }
    }
  }
  return {};
}

}  // namespace

Result<std::vector<std::uint8_t>> build_vocab_template_xlsx() {
  return build_xlsx_bytes(fill_template);
}

}  // namespace talmo::import
