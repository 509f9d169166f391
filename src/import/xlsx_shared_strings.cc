#include "import/xlsx_shared_strings.h"

#include <fmt/format.h>

#include "import/xlsx_xml.h"

namespace talmo::import {
namespace {

class SharedStringsHandler final : public XmlHandler {
 public:
  explicit SharedStringsHandler(SharedStrings& strings) : strings_(strings) {}

  Status on_start(std::string_view name, const XmlAttributes&) override {
    if (name == "si") {
      text_.clear();
      wanted_ = strings_.contains(index_);
    } else if (name == "rPh") {
      in_phonetic_ = true;
    } else if (name == "t" && wanted_ && !in_phonetic_) {
      capturing_ = true;
    }
    return {};
  }

  Status on_end(std::string_view name) override {
    if (name == "t") {
      capturing_ = false;
    } else if (name == "rPh") {
      in_phonetic_ = false;
    } else if (name == "si") {
      if (wanted_) strings_[index_] = std::move(text_);
      wanted_ = false;
      ++index_;
    }
    return {};
  }

  Status on_text(std::string_view text) override {
    if (capturing_) text_ += text;
    return {};
  }

  std::uint32_t count() const { return index_; }

 private:
  SharedStrings& strings_;
  std::uint32_t index_ = 0;
  bool wanted_ = false;
  bool in_phonetic_ = false;
  bool capturing_ = false;
  std::string text_;
};

}  // namespace

Result<SharedStrings> read_shared_strings(const XlsxPackage& package, std::string_view part,
                                          std::span<const std::uint32_t> wanted) {
  SharedStrings strings;
  for (const std::uint32_t index : wanted) strings.emplace(index, std::string());
  SharedStringsHandler handler(strings);
  if (Status parsed = parse_xml_part(package, part, handler); !parsed) {
    return std::move(parsed).error();
  }
  for (const std::uint32_t index : wanted) {
    if (index >= handler.count()) {
      return AppError::xlsx(fmt::format("shared string {} does not exist", index));
    }
  }
  return strings;
}

}  // namespace talmo::import
