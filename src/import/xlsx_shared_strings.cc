#include "import/xlsx_shared_strings.h"

#include <fmt/format.h>

#include <algorithm>

#include "import/xlsx_xml.h"

namespace talmo::import {
namespace {

// Keeps the texts of the wanted entries; the table lists its entries in index order, so one pass
// along the ascending wanted indexes finds them all.
class SharedStringsHandler final : public XmlHandler {
 public:
  explicit SharedStringsHandler(std::span<const std::uint32_t> wanted)
      : wanted_(wanted), texts_(wanted.size()) {}

  Status on_start(std::string_view name, const XmlAttributes&) override {
    if (name == "si") {
      text_.clear();
      keeping_ = next_ < wanted_.size() && wanted_[next_] == index_;
    } else if (name == "rPh") {
      in_phonetic_ = true;
    } else if (name == "t" && keeping_ && !in_phonetic_) {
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
      if (keeping_) texts_[next_++] = std::move(text_);
      keeping_ = false;
      ++index_;
    }
    return {};
  }

  Status on_text(std::string_view text) override {
    if (capturing_) text_ += text;
    return {};
  }

  std::uint32_t count() const { return index_; }
  std::vector<std::string> take_texts() && { return std::move(texts_); }

 private:
  std::span<const std::uint32_t> wanted_;
  std::vector<std::string> texts_;
  std::size_t next_ = 0;  // the first wanted entry not reached yet
  std::uint32_t index_ = 0;
  bool keeping_ = false;
  bool in_phonetic_ = false;
  bool capturing_ = false;
  std::string text_;
};

}  // namespace

std::string_view SharedStrings::at(std::uint32_t index) const {
  const auto found = std::ranges::lower_bound(indexes_, index);
  return texts_[static_cast<std::size_t>(found - indexes_.begin())];
}

Result<SharedStrings> read_shared_strings(const XlsxPackage& package, std::string_view part,
                                          std::vector<std::uint32_t> wanted) {
  std::ranges::sort(wanted);
  wanted.erase(std::ranges::unique(wanted).begin(), wanted.end());
  SharedStringsHandler handler(wanted);
  if (Status parsed = parse_xml_part(package, part, handler); !parsed) {
    return std::move(parsed).error();
  }
  if (const auto missing = std::ranges::lower_bound(wanted, handler.count());
      missing != wanted.end()) {
    return AppError::xlsx(fmt::format("shared string {} does not exist", *missing));
  }
  return SharedStrings(std::move(wanted), std::move(handler).take_texts());
}

}  // namespace talmo::import
