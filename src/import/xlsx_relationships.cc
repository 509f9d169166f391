#include "import/xlsx_relationships.h"

#include "import/xlsx_xml.h"

namespace talmo::import {
namespace {

std::string_view folder_of(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

std::string relationships_part(std::string_view source_part) {
  const std::string_view folder = folder_of(source_part);
  return std::string(folder) + "_rels/" + std::string(source_part.substr(folder.size())) + ".rels";
}

class RelationshipsHandler final : public XmlHandler {
 public:
  RelationshipsHandler(std::string_view source_part, std::vector<Relationship>& items)
      : source_part_(source_part), items_(items) {}

  Status on_start(std::string_view name, const XmlAttributes& attributes) override {
    if (name != "Relationship" || attributes.get("TargetMode") == "External") return {};
    items_.push_back({std::string(attributes.get("Id").value_or("")),
                      std::string(attributes.get("Type").value_or("")),
                      resolve_part_target(source_part_, attributes.get("Target").value_or(""))});
    return {};
  }

 private:
  std::string_view source_part_;
  std::vector<Relationship>& items_;
};

}  // namespace

Result<Relationships> Relationships::read(const XlsxPackage& package,
                                          std::string_view source_part) {
  Relationships relationships;
  const std::string part = relationships_part(source_part);
  if (!package.has_part(part)) return relationships;
  RelationshipsHandler handler(source_part, relationships.items_);
  if (Status parsed = parse_xml_part(package, part, handler); !parsed) {
    return std::move(parsed).error();
  }
  return relationships;
}

const Relationship* Relationships::find_type(std::string_view type) const {
  for (const Relationship& item : items_) {
    const std::string_view uri = item.type;
    if (uri.size() > type.size() && uri.ends_with(type) &&
        uri[uri.size() - type.size() - 1] == '/') {
      return &item;
    }
  }
  return nullptr;
}

const Relationship* Relationships::find_id(std::string_view id) const {
  for (const Relationship& item : items_) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

std::string resolve_part_target(std::string_view source_part, std::string_view target) {
  std::string joined = target.starts_with('/')
                           ? std::string(target)
                           : std::string(folder_of(source_part)) + std::string(target);
  std::vector<std::string_view> segments;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string resolved;
  for (const std::string_view segment : segments) {
    if (!resolved.empty()) resolved += '/';
    resolved += segment;
  }
  return resolved;
}

}  // namespace talmo::import
