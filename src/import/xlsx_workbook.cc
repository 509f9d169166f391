#include "import/xlsx_workbook.h"

#include <fmt/format.h>

#include "import/xlsx_relationships.h"
#include "import/xlsx_xml.h"

namespace talmo::import {
namespace {

struct SheetEntry {
  std::string name;
  std::string relationship_id;
};

// Keeps the first <sheet> of the workbook's <sheets> list.
class FirstSheetHandler final : public XmlHandler {
 public:
  Status on_start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "sheet" && !first_) {
      first_ = SheetEntry{std::string(attributes.get("name").value_or("")),
                          std::string(attributes.get("id").value_or(""))};
    }
    return {};
  }
  const std::optional<SheetEntry>& first() const { return first_; }

 private:
  std::optional<SheetEntry> first_;
};

}  // namespace

Result<FirstSheet> locate_first_sheet(const XlsxPackage& package) {
  auto package_relationships = Relationships::read(package, "");
  if (!package_relationships) return std::move(package_relationships).error();
  const Relationship* document = package_relationships->find_type("officeDocument");
  if (document == nullptr) return AppError::xlsx("the package names no workbook");

  FirstSheetHandler handler;
  if (Status parsed = parse_xml_part(package, document->target, handler); !parsed) {
    return std::move(parsed).error();
  }
  if (!handler.first()) return AppError::xlsx("workbook has no worksheets");

  auto workbook_relationships = Relationships::read(package, document->target);
  if (!workbook_relationships) return std::move(workbook_relationships).error();
  const Relationship* sheet = workbook_relationships->find_id(handler.first()->relationship_id);
  if (sheet == nullptr) {
    return AppError::xlsx(fmt::format("sheet {} has no part", handler.first()->name));
  }
  FirstSheet first{handler.first()->name, sheet->target, std::nullopt};
  if (const Relationship* strings = workbook_relationships->find_type("sharedStrings")) {
    first.shared_strings_part = strings->target;
  }
  return first;
}

}  // namespace talmo::import
