#include "import/xlsx_shared_strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>

#include "import/xlsx_xml.h"

namespace talmo::import {
namespace {

// Keeps the texts of the chosen entries (every one when `wanted` is absent); the table lists its
// entries in index order, so one pass along the ascending wanted indexes finds them all.
class SharedStringsHandler final : public XmlHandler {
 public:
  SharedStringsHandler(std::optional<std::span<const std::uint32_t>> wanted,
                       std::size_t max_entries, SharedStringsChunkSink sink)
      : wanted_(wanted), max_entries_(max_entries), sink_(std::move(sink)) {}

  Status on_start(std::string_view name, const XmlAttributes&) override {
    if (name == "si") {
      if (index_ >= max_entries_) {
        overflowed_ = true;
        return AppError::xlsx("too many shared strings");
      }
      keeping_ = !wanted_ || (next_ < wanted_->size() && (*wanted_)[next_] == index_);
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
      if (keeping_) {
        chunk_->ends.push_back(chunk_->texts.size());
        ++next_;
        if (chunk_->ends.size() == SharedStringsChunk::kEntries) seal();
      }
      keeping_ = false;
      ++index_;
    }
    return {};
  }

  Status on_text(std::string_view text) override {
    if (capturing_) chunk_->texts += text;
    return {};
  }

  bool overflowed() const { return overflowed_; }
  std::uint32_t count() const { return index_; }

  SharedStrings take(std::optional<std::vector<std::uint32_t>> indexes) && {
    if (!chunk_->ends.empty()) seal();
    return SharedStrings(std::move(chunks_), std::move(indexes));
  }

 private:
  void seal() {
    chunks_.push_back(std::move(chunk_));
    if (sink_) sink_(chunks_.back());
    chunk_ = std::make_shared<SharedStringsChunk>();
  }

  std::optional<std::span<const std::uint32_t>> wanted_;
  std::size_t max_entries_;
  SharedStringsChunkSink sink_;
  SharedStrings::Chunks chunks_;
  std::shared_ptr<SharedStringsChunk> chunk_ = std::make_shared<SharedStringsChunk>();
  std::size_t next_ = 0;  // the first wanted entry not reached yet
  std::uint32_t index_ = 0;
  bool keeping_ = false;
  bool in_phonetic_ = false;
  bool capturing_ = false;
  bool overflowed_ = false;
};

}  // namespace

std::size_t SharedStrings::size() const {
  if (chunks_.empty()) return 0;
  return (chunks_.size() - 1) * SharedStringsChunk::kEntries + chunks_.back()->ends.size();
}

std::optional<std::string_view> SharedStrings::find(std::uint32_t index) const {
  std::size_t position = index;
  if (indexes_) {
    const auto found = std::lower_bound(indexes_->begin(), indexes_->end(), index);
    if (found == indexes_->end() || *found != index) return std::nullopt;
    position = static_cast<std::size_t>(found - indexes_->begin());
  }
  if (position >= size()) return std::nullopt;
  return chunks_[position / SharedStringsChunk::kEntries]->text(position %
                                                                SharedStringsChunk::kEntries);
}

Result<std::optional<SharedStrings>> read_all_shared_strings(const XlsxPackage& package,
                                                             std::string_view part,
                                                             std::size_t max_entries,
                                                             const SharedStringsChunkSink& sink,
                                                             const std::stop_token& stop) {
  SharedStringsHandler handler(std::nullopt, max_entries, sink);
  if (Status parsed = parse_xml_part(package, part, handler, stop); !parsed) {
    if (handler.overflowed()) return std::optional<SharedStrings>();
    return std::move(parsed).error();
  }
  return std::optional<SharedStrings>(std::move(handler).take(std::nullopt));
}

Status check_shared_strings_exist(const std::vector<std::uint32_t>& wanted, std::size_t count) {
  const auto missing = std::find_if(wanted.begin(), wanted.end(),
                                    [count](std::uint32_t index) { return index >= count; });
  if (missing == wanted.end()) return {};
  return AppError::xlsx(fmt::format("shared string {} does not exist", *missing));
}

Result<SharedStrings> read_shared_strings(const XlsxPackage& package, std::string_view part,
                                          std::vector<std::uint32_t> wanted) {
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  SharedStringsHandler handler(wanted, std::numeric_limits<std::size_t>::max(), {});
  if (Status parsed = parse_xml_part(package, part, handler); !parsed) {
    return std::move(parsed).error();
  }
  if (Status exist = check_shared_strings_exist(wanted, handler.count()); !exist)
    return exist.error();
  return std::move(handler).take(std::move(wanted));
}

}  // namespace talmo::import
