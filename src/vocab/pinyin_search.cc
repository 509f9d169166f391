#include "vocab/pinyin_search.h"

#include <array>
#include <utility>

#include "db/card_uid.h"

namespace talmo::vocab {
namespace {

// The tone-marked pinyin vowels, all two bytes long in UTF-8, with the plain vowel for each.
constexpr std::array<std::pair<char32_t, std::string_view>, 24> kToneMarked = {{
    {U'\u0101', "a"},      {U'\u00E1', "a"},      {U'\u01CE', "a"},      {U'\u00E0', "a"},
    {U'\u0113', "e"},      {U'\u00E9', "e"},      {U'\u011B', "e"},      {U'\u00E8', "e"},
    {U'\u012B', "i"},      {U'\u00ED', "i"},      {U'\u01D0', "i"},      {U'\u00EC', "i"},
    {U'\u014D', "o"},      {U'\u00F3', "o"},      {U'\u01D2', "o"},      {U'\u00F2', "o"},
    {U'\u016B', "u"},      {U'\u00FA', "u"},      {U'\u01D4', "u"},      {U'\u00F9', "u"},
    {U'\u01D6', "\u00FC"}, {U'\u01D8', "\u00FC"}, {U'\u01DA', "\u00FC"}, {U'\u01DC', "\u00FC"},
}};

constexpr std::string_view kUmlautU = "\u00FC";
constexpr std::string_view kRightQuote = "\u2019";  // the apostrophe of "xī’ān" as typeset

// The plain vowel for the tone-marked one that starts at `at`, or nothing.
std::string_view plain_vowel_at(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0xC3 || lead > 0xC7 || at + 1 >= text.size()) return {};
  const auto trail = static_cast<unsigned char>(text[at + 1]);
  const char32_t code = (static_cast<char32_t>(lead & 0x1F) << 6) | (trail & 0x3F);
  for (const auto& [marked, plain] : kToneMarked) {
    if (marked == code) return plain;
  }
  return {};
}

}  // namespace

std::string without_tone_marks(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (const std::string_view vowel = plain_vowel_at(text, at); !vowel.empty()) {
      plain += vowel;
      ++at;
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
