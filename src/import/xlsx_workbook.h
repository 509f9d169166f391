// Finds the first sheet of an XLSX workbook (first in the workbook's own order, visible or not)
// and the parts needed to read it. Thread rules: those of the package it reads.
#pragma once

#include <optional>
#include <string>

#include "error/result.h"
#include "import/xlsx_package.h"

namespace talmo::import {

struct FirstSheet {
  std::string name;
  std::string part;                                // e.g. "xl/worksheets/sheet1.xml"
  std::optional<std::string> shared_strings_part;  // absent when the workbook has none
};

// Returns the first sheet. Fails with Xlsx "workbook has no worksheets" for a workbook without
// sheets, and with Xlsx when the package has no workbook, a sheet without its part, or malformed
// or oversized XML.
Result<FirstSheet> locate_first_sheet(const XlsxPackage& package);

}  // namespace talmo::import
