// Reads chosen entries of a workbook's shared-string table. Only the wanted entries are kept, so
// memory follows the cells the import uses, not the table's size. Thread rules: those of the
// package it reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "error/result.h"
#include "import/xlsx_package.h"

namespace talmo::import {

using SharedStrings = std::unordered_map<std::uint32_t, std::string>;

// Returns the texts of the entries whose indexes are in `wanted` (any order), each the joined text
// of its runs without phonetic hints. Fails with Xlsx when an index has no entry, or with the
// errors of parse_xml_part.
Result<SharedStrings> read_shared_strings(const XlsxPackage& package, std::string_view part,
                                          std::span<const std::uint32_t> wanted);

}  // namespace talmo::import
