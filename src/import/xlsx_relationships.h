// The relationship parts of an OPC package (the "_rels/*.rels" files) that lead from the package
// to the workbook and from the workbook to its sheets and shared strings. Thread rules: those of
// the package it reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "import/xlsx_package.h"

namespace talmo::import {

struct Relationship {
  std::string id;
  std::string type;    // a URI; compared by its last segment
  std::string target;  // the part name it resolves to, without a leading slash
};

class Relationships {
 public:
  // Returns the internal relationships of `source_part` ("" for the package itself). A source
  // without a relationships part has none. Fails with Xlsx when that part is malformed or too
  // large.
  static Result<Relationships> read(const XlsxPackage& package, std::string_view source_part);

  // The first relationship whose type URI ends with "/" followed by `type` ("officeDocument").
  const Relationship* find_type(std::string_view type) const;
  const Relationship* find_id(std::string_view id) const;

 private:
  std::vector<Relationship> items_;
};

// Returns the part name that `target` names when read from `source_part`: absolute targets
// ("/xl/workbook.xml") lose their slash, relative ones are joined to the source's folder with
// "." and ".." segments resolved. Pure.
std::string resolve_part_target(std::string_view source_part, std::string_view target);

}  // namespace talmo::import
