// Reads chosen entries of a workbook's shared-string table. Only the wanted entries are kept, so
// memory follows the cells the import uses, not the table's size. Thread rules: those of the
// package it reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "import/xlsx_package.h"

namespace talmo::import {

// The kept entries of a table, found by their index in it.
class SharedStrings {
 public:
  SharedStrings() = default;
  // Entries `indexes` (ascending, no repeats) with `texts` in the same order.
  SharedStrings(std::vector<std::uint32_t> indexes, std::vector<std::string> texts)
      : indexes_(std::move(indexes)), texts_(std::move(texts)) {}

  // The text of entry `index`, which must be one of the kept ones.
  std::string_view at(std::uint32_t index) const;

 private:
  std::vector<std::uint32_t> indexes_;
  std::vector<std::string> texts_;
};

// Returns the texts of the entries whose indexes are in `wanted` (any order, repeats allowed), each
// the joined text of its runs without phonetic hints. Fails with Xlsx when an index has no entry,
// or with the errors of parse_xml_part.
Result<SharedStrings> read_shared_strings(const XlsxPackage& package, std::string_view part,
                                          std::vector<std::uint32_t> wanted);

}  // namespace talmo::import
