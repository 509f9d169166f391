#include "vocab/pinyin_search.h"

#include <array>
#include <utility>

#include "db/card_uid.h"

namespace talmo::vocab {
namespace {

// The tone-marked pinyin letters with the plain letter for each, the syllabic n and m included
// (嗯 is "ǹg"). Some tones on n and m ("m̀", the level tone) have no letter of their own and
// stay a letter and a combining mark after composition: such a mark is dropped.
constexpr std::array<std::pair<std::string_view, std::string_view>, 32> kToneMarked = {{
    {"\u0101", "a"},      {"\u00E1", "a"},      {"\u01CE", "a"},      {"\u00E0", "a"},
    {"\u0113", "e"},      {"\u00E9", "e"},      {"\u011B", "e"},      {"\u00E8", "e"},
    {"\u012B", "i"},      {"\u00ED", "i"},      {"\u01D0", "i"},      {"\u00EC", "i"},
    {"\u014D", "o"},      {"\u00F3", "o"},      {"\u01D2", "o"},      {"\u00F2", "o"},
    {"\u016B", "u"},      {"\u00FA", "u"},      {"\u01D4", "u"},      {"\u00F9", "u"},
    {"\u01D6", "\u00FC"}, {"\u01D8", "\u00FC"}, {"\u01DA", "\u00FC"}, {"\u01DC", "\u00FC"},
    {"\u0144", "n"},      {"\u0148", "n"},      {"\u01F9", "n"},      {"\u1E3F", "m"},
    {"\u0304", ""},       {"\u0301", ""},       {"\u030C", ""},       {"\u0300", ""},
}};

// The bytes that start an entry of kToneMarked: any other byte is kept without a look-up.
constexpr std::array<bool, 256> kLeadBytes = [] {
  std::array<bool, 256> leads{};
  for (const auto& [marked, plain] : kToneMarked)
    leads[static_cast<unsigned char>(marked[0])] = true;
  return leads;
}();

constexpr std::string_view kUmlautU = "\u00FC";
constexpr std::string_view kRightQuote = "\u2019";  // the apostrophe of "xī’ān" as typeset

// The entry of kToneMarked whose marked form starts at `at`, if any.
const std::pair<std::string_view, std::string_view>* tone_marked_at(std::string_view text,
                                                                    std::size_t at) {
  if (!kLeadBytes[static_cast<unsigned char>(text[at])]) return nullptr;
  for (const auto& entry : kToneMarked) {
    if (text.substr(at).starts_with(entry.first)) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string without_tone_marks(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (const auto* entry = tone_marked_at(text, at)) {
      plain += entry->second;
      at += entry->first.size() - 1;
    } else {
      plain.push_back(text[at]);
    }
  }
  return plain;
}

std::string pinyin_search_key(std::string_view text) {
  const std::string plain = without_tone_marks(db::normalize_card_word(text));
  const std::string_view rest = plain;
  std::string key;
  key.reserve(plain.size());
  for (std::size_t at = 0; at < rest.size(); ++at) {
    const char c = rest[at];
    if ((c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '\'' || c == '-') continue;
    if (rest.substr(at, kRightQuote.size()) == kRightQuote) {
      at += kRightQuote.size() - 1;
    } else if (c == 'v') {
      key += kUmlautU;
    } else if (c == 'u' && rest.substr(at + 1, 1) == ":") {
      key += kUmlautU;
      ++at;
    } else {
      key.push_back(c);
    }
  }
  return key;
}

}  // namespace talmo::vocab
