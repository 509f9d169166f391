#include "speech/ipa_phonemes.h"

#include <array>
#include <vector>

namespace talmo::speech {
namespace {

struct Sound {
  std::string_view ipa;
  std::string_view espeak;
  bool vowel;
  std::string_view before_r = {};  // the r-coloured vowel it makes with an r that ends its syllable
};

// Longest first where one symbol starts another (aɪə before aɪ, tʃ before t). British symbols are
// read too, so that a card with only a British transcription is still said.
constexpr std::array kSounds{
    Sound{"aɪə", "aI@", true, "aI3"}, Sound{"aʊə", "aU@", true, "aU@"},
    Sound{"eɪ", "eI", true},          Sound{"aɪ", "aI", true, "aI3"},
    Sound{"ɔɪ", "OI", true},          Sound{"oʊ", "oU", true, "o@"},
    Sound{"əʊ", "oU", true},          Sound{"aʊ", "aU", true, "aU@"},
    Sound{"ɪə", "i@", true, "i@3"},   Sound{"eə", "e@", true, "e@"},
    Sound{"ʊə", "U@", true, "U@"},    Sound{"iː", "i:", true, "i@3"},
    Sound{"ɑː", "A:", true, "A@"},    Sound{"ɔː", "O:", true, "o@"},
    Sound{"uː", "u:", true, "U@"},    Sound{"ɜː", "3:", true, "3:"},
    Sound{"i", "i", true, "i@3"},     Sound{"ɪ", "I", true, "i@3"},
    Sound{"e", "E", true, "e@"},      Sound{"ɛ", "E", true, "e@"},
    Sound{"æ", "a", true, "e@"},      Sound{"ʌ", "V", true, "3:"},
    Sound{"ɒ", "0", true, "o@"},      Sound{"ʊ", "U", true, "U@"},
    Sound{"u", "u:", true, "U@"},     Sound{"ɑ", "A:", true, "A@"},
    Sound{"ɔ", "O:", true, "o@"},     Sound{"ə", "@", true, "3"},
    Sound{"ɜ", "3:", true, "3:"},     Sound{"tʃ", "tS", false},
    Sound{"dʒ", "dZ", false},         Sound{"p", "p", false},
    Sound{"b", "b", false},           Sound{"t", "t", false},
    Sound{"d", "d", false},           Sound{"k", "k", false},
    Sound{"ɡ", "g", false},           Sound{"g", "g", false},
    Sound{"f", "f", false},           Sound{"v", "v", false},
    Sound{"θ", "T", false},           Sound{"ð", "D", false},
    Sound{"s", "s", false},           Sound{"z", "z", false},
    Sound{"ʃ", "S", false},           Sound{"ʒ", "Z", false},
    Sound{"h", "h", false},           Sound{"m", "m", false},
    Sound{"n", "n", false},           Sound{"ŋ", "N", false},
    Sound{"l", "l", false},           Sound{"r", "r", false},
    Sound{"w", "w", false},           Sound{"j", "j", false},
};

// A stress mark or a word break: kept as it stands, between sounds.
struct Mark {
  std::string_view ipa;
  std::string_view espeak;
};
constexpr std::array kMarks{Mark{"ˈ", "'"}, Mark{"ˌ", ","}, Mark{" ", " "}};

struct Token {
  std::string_view espeak;
  const Sound* sound;  // null for a mark
};

std::optional<Token> take_token(std::string_view& rest) {
  for (const Sound& sound : kSounds) {
    if (!rest.starts_with(sound.ipa)) continue;
    rest.remove_prefix(sound.ipa.size());
    return Token{sound.espeak, &sound};
  }
  for (const Mark& mark : kMarks) {
    if (!rest.starts_with(mark.ipa)) continue;
    rest.remove_prefix(mark.ipa.size());
    return Token{mark.espeak, nullptr};
  }
  return std::nullopt;
}

std::optional<std::vector<Token>> tokens(std::string_view rest) {
  std::vector<Token> out;
  while (!rest.empty()) {
    const std::optional<Token> token = take_token(rest);
    if (!token) return std::nullopt;
    out.push_back(*token);
  }
  return out;
}

bool is_r(const Token& token) { return token.sound != nullptr && token.sound->ipa == "r"; }
bool is_vowel(const Token& token) { return token.sound != nullptr && token.sound->vowel; }

}  // namespace

std::optional<std::string> espeak_phonemes_from_ipa(std::string_view transcription) {
  std::string_view inner = transcription;
  if (inner.starts_with('/')) inner.remove_prefix(1);
  if (inner.ends_with('/')) inner.remove_suffix(1);
  auto read = tokens(inner);
  if (!read || read->empty()) return std::nullopt;
  const std::vector<Token>& all = *read;

  std::string out;
  bool after_vowel = false;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Token& token = all[i];
    if (token.sound == nullptr) {
      out += token.espeak;
      after_vowel = false;
      continue;
    }
    // Two vowels side by side would read as one phoneme (i and @ as i@). "%", the mark of an
    // unstressed vowel, parts them and leaves the stress where it was.
    if (token.sound->vowel && after_vowel) out += '%';
    after_vowel = token.sound->vowel;
    if (!token.sound->vowel) {
      out += token.espeak;
      continue;
    }
    // An r right after the vowel that ends its syllable colours it (car, bird, butter); one that
    // opens the next vowel stays a consonant (very, sorry).
    if (i + 1 < all.size() && is_r(all[i + 1]) && (i + 2 == all.size() || !is_vowel(all[i + 2])) &&
        !token.sound->before_r.empty()) {
      out += token.sound->before_r;
      after_vowel = false;
      ++i;
      continue;
    }
    // The engine hears @ before an r, stressed or not, as the r-coloured 3 (around, every); @2
    // stays a plain schwa.
    std::size_t next = i + 1;
    while (next < all.size() && all[next].sound == nullptr && all[next].espeak != " ") ++next;
    out += token.espeak == "@" && next < all.size() && is_r(all[next]) ? "@2" : token.espeak;
  }
  return out;
}

}  // namespace talmo::speech
