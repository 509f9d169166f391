/*
 * Turns tone-marked pinyin into plain letters with a tone digit after each syllable.
 * numbered_pinyin cuts its input at spaces and apostrophes and hands each piece to numbered, which
 * looks marked letters up in kMarked and puts the tone last. One unreadable piece makes the whole
 * result nothing, so a partial reading is never returned.
 */
#include "speech/numbered_pinyin.h"

#include <array>

namespace talmo::speech {
namespace {

struct Marked {
  std::string_view letter;
  char plain;
  char tone;
};

// The '5' beside ü says only that the letter bears no tone mark; the syllable may still get a tone
// from another letter.
constexpr std::array kMarked{
    Marked{"ā", 'a', '1'}, Marked{"á", 'a', '2'}, Marked{"ǎ", 'a', '3'}, Marked{"à", 'a', '4'},
    Marked{"ē", 'e', '1'}, Marked{"é", 'e', '2'}, Marked{"ě", 'e', '3'}, Marked{"è", 'e', '4'},
    Marked{"ī", 'i', '1'}, Marked{"í", 'i', '2'}, Marked{"ǐ", 'i', '3'}, Marked{"ì", 'i', '4'},
    Marked{"ō", 'o', '1'}, Marked{"ó", 'o', '2'}, Marked{"ǒ", 'o', '3'}, Marked{"ò", 'o', '4'},
    Marked{"ū", 'u', '1'}, Marked{"ú", 'u', '2'}, Marked{"ǔ", 'u', '3'}, Marked{"ù", 'u', '4'},
    Marked{"ǖ", 'v', '1'}, Marked{"ǘ", 'v', '2'}, Marked{"ǚ", 'v', '3'}, Marked{"ǜ", 'v', '4'},
    Marked{"ń", 'n', '2'}, Marked{"ň", 'n', '3'}, Marked{"ǹ", 'n', '4'}, Marked{"ü", 'v', '5'},
    Marked{"Ā", 'a', '1'}, Marked{"Á", 'a', '2'}, Marked{"Ǎ", 'a', '3'}, Marked{"À", 'a', '4'},
    Marked{"Ē", 'e', '1'}, Marked{"É", 'e', '2'}, Marked{"Ě", 'e', '3'}, Marked{"È", 'e', '4'},
    Marked{"Ō", 'o', '1'}, Marked{"Ó", 'o', '2'}, Marked{"Ǒ", 'o', '3'}, Marked{"Ò", 'o', '4'},
};

// One syllable ("hǎo") as "hao3"; nothing when it holds anything but pinyin letters.
std::optional<std::string> numbered(std::string_view syllable) {
  std::string letters;
  char tone = '5';
  while (!syllable.empty()) {
    const char c = syllable.front();
    if (c >= 'a' && c <= 'z') {
      letters += c;
      syllable.remove_prefix(1);
      continue;
    }
    if (c >= 'A' && c <= 'Z') {
      letters += static_cast<char>(c - 'A' + 'a');
      syllable.remove_prefix(1);
      continue;
    }
    const Marked* marked = nullptr;
    for (const Marked& candidate : kMarked) {
      if (syllable.starts_with(candidate.letter)) marked = &candidate;
    }
    if (marked == nullptr) return std::nullopt;
    letters += marked->plain;
    // An unmarked ü leaves the tone alone: "lüè" takes v from ü, then e and 4 from è, and ends as
    // "lve4".
    if (marked->tone != '5') tone = marked->tone;
    syllable.remove_prefix(marked->letter.size());
  }
  if (letters.empty()) return std::nullopt;
  // A final r of erhua (huìr) is said as its own light syllable: the voice knows no erhua.
  if (letters.size() > 2 && letters.back() == 'r') {
    // The length test above keeps "ér" whole as "er2", since its r belongs to the syllable.
    letters.pop_back();
    return letters + tone + " r5";
  }
  return letters + tone;
}

}  // namespace

std::optional<std::string> numbered_pinyin(std::string_view pinyin) {
  std::string out;
  while (!pinyin.empty()) {
    const std::size_t end = pinyin.find_first_of(" '");
    const std::string_view syllable = pinyin.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0, nothing would be removed and the loop would
    // not end.
    pinyin.remove_prefix(end == std::string_view::npos ? pinyin.size() : end + 1);
    // Leading, trailing or doubled separators leave empty pieces, which are not errors.
    if (syllable.empty()) continue;
    const std::optional<std::string> said = numbered(syllable);
    if (!said) return std::nullopt;
    if (!out.empty()) out += ' ';
    out += *said;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace talmo::speech
