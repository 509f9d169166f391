// Every card of the built-in lists as the engine says it. An English card must be heard as its
// transcription has it, vowel for vowel and stress for stress: the engine's own account of what
// it said is read back and compared with the card. A Chinese card must be said in Mandarin with a
// tone on each syllable of its pinyin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "decks_data/deck_lists.h"
#include "decks_data/embedded_lists.h"
#include "speech/speech_engine.h"
#include "speech/speech_request.h"

namespace talmo::speech {
namespace {

struct Syllable {
  char stress;        // '\'' primary, ',' secondary, ' ' none
  std::string vowel;  // a vowel as IPA writes it, r-coloured ones with their r
  bool alone;         // the only vowel of its word
  bool operator==(const Syllable&) const = default;
};

struct Spelled {
  std::string_view symbol;
  std::string_view vowel;
};

// A transcription's vowels, longest symbol first.
constexpr std::array kIpaVowels{
    Spelled{"aɪə", "aɪr"}, Spelled{"aʊə", "aʊr"}, Spelled{"eɪ", "eɪ"}, Spelled{"aɪ", "aɪ"},
    Spelled{"ɔɪ", "ɔɪ"},   Spelled{"oʊ", "oʊ"},   Spelled{"əʊ", "oʊ"}, Spelled{"aʊ", "aʊ"},
    Spelled{"ɪə", "ɪr"},   Spelled{"eə", "er"},   Spelled{"ʊə", "ʊr"}, Spelled{"iː", "i"},
    Spelled{"ɑː", "ɑ"},    Spelled{"ɔː", "ɔ"},    Spelled{"uː", "u"},  Spelled{"ɜː", "ɜr"},
    Spelled{"i", "i"},     Spelled{"ɪ", "ɪ"},     Spelled{"e", "e"},   Spelled{"ɛ", "e"},
    Spelled{"æ", "æ"},     Spelled{"ʌ", "ʌ"},     Spelled{"ɒ", "ɒ"},   Spelled{"ʊ", "ʊ"},
    Spelled{"u", "u"},     Spelled{"ɑ", "ɑ"},     Spelled{"ɔ", "ɔ"},   Spelled{"ə", "ə"},
    Spelled{"ɜ", "ɜr"},
};

// A vowel with the r that closes its syllable, as one r-coloured vowel.
constexpr std::array kWithR{
    Spelled{"i", "ɪr"},   Spelled{"ɪ", "ɪr"},    Spelled{"ɪr", "ɪr"},  Spelled{"e", "er"},
    Spelled{"æ", "er"},   Spelled{"er", "er"},   Spelled{"ʊ", "ʊr"},   Spelled{"u", "ʊr"},
    Spelled{"ʊr", "ʊr"},  Spelled{"ɑ", "ɑr"},    Spelled{"ɔ", "ɔr"},   Spelled{"oʊ", "ɔr"},
    Spelled{"ɒ", "ɔr"},   Spelled{"ʌ", "ɜr"},    Spelled{"ɜr", "ɜr"},  Spelled{"ə", "ər"},
    Spelled{"aɪ", "aɪr"}, Spelled{"aɪr", "aɪr"}, Spelled{"aʊ", "aʊr"}, Spelled{"aʊr", "aʊr"},
};

// The American voice's vowel phonemes.
constexpr std::array kEspeakVowels{
    Spelled{"aI@", "aɪr"}, Spelled{"aU@", "aʊr"}, Spelled{"aI3", "aɪr"}, Spelled{"aU3", "aʊr"},
    Spelled{"i@3", "ɪr"},  Spelled{"i@", "ɪr"},   Spelled{"e@", "er"},   Spelled{"U@", "ʊr"},
    Spelled{"A@", "ɑr"},   Spelled{"o@", "ɔr"},   Spelled{"O@", "ɔr"},   Spelled{"eI", "eɪ"},
    Spelled{"aI", "aɪ"},   Spelled{"OI", "ɔɪ"},   Spelled{"oU", "oʊ"},   Spelled{"aU", "aʊ"},
    Spelled{"i:", "i"},    Spelled{"u:", "u"},    Spelled{"A:", "ɑ"},    Spelled{"O:", "ɔ"},
    Spelled{"3:", "ɜr"},   Spelled{"@L", "ə"},    Spelled{"@2", "ə"},    Spelled{"@5", "ə"},
    Spelled{"I2", "ɪ"},    Spelled{"I#", "ɪ"},    Spelled{"E2", "e"},    Spelled{"a#", "ə"},
    Spelled{"i", "i"},     Spelled{"I", "ɪ"},     Spelled{"E", "e"},     Spelled{"a", "æ"},
    Spelled{"V", "ʌ"},     Spelled{"0", "ɒ"},     Spelled{"U", "ʊ"},     Spelled{"u", "u"},
    Spelled{"A", "ɑ"},     Spelled{"O", "ɔ"},     Spelled{"@", "ə"},     Spelled{"3", "ər"},
};

const Spelled* ipa_vowel_at(std::string_view rest) {
  for (const Spelled& entry : kIpaVowels) {
    if (rest.starts_with(entry.symbol)) return &entry;
  }
  return nullptr;
}

std::string_view vowel_with_r(std::string_view vowel) {
  for (const Spelled& entry : kWithR) {
    if (entry.symbol == vowel) return entry.vowel;
  }
  return vowel;
}

// Marks which syllables stand alone in their word, words being split at spaces.
void mark_alone(std::vector<Syllable>& syllables, const std::vector<std::size_t>& word_starts) {
  for (std::size_t w = 0; w < word_starts.size(); ++w) {
    const std::size_t end = w + 1 < word_starts.size() ? word_starts[w + 1] : syllables.size();
    if (end == word_starts[w] + 1) syllables[word_starts[w]].alone = true;
  }
}

std::vector<Syllable> ipa_syllables(std::string_view transcription) {
  std::vector<Syllable> out;
  std::vector<std::size_t> word_starts{0};
  char stress = ' ';
  std::string_view rest = transcription;
  while (!rest.empty()) {
    if (rest.starts_with("ˈ") || rest.starts_with("ˌ")) {
      stress = rest.starts_with("ˈ") ? '\'' : ',';
      rest.remove_prefix(2);
    } else if (const Spelled* vowel = ipa_vowel_at(rest)) {
      rest.remove_prefix(vowel->symbol.size());
      std::string_view heard = vowel->vowel;
      if (rest.starts_with("r") && ipa_vowel_at(rest.substr(1)) == nullptr) {
        heard = vowel_with_r(heard);
        rest.remove_prefix(1);
      }
      out.push_back({stress, std::string(heard), false});
      stress = ' ';
    } else {
      if (rest.front() == ' ') word_starts.push_back(out.size());
      rest.remove_prefix(1);
    }
  }
  mark_alone(out, word_starts);
  return out;
}

const Spelled* espeak_vowel(std::string_view phoneme) {
  for (const Spelled& entry : kEspeakVowels) {
    if (entry.symbol == phoneme) return &entry;
  }
  return nullptr;
}

// The engine's phonemes come apart by '/' and words by spaces ("k/l/'oU/s").
std::vector<Syllable> espeak_syllables(std::string_view phonemes) {
  std::vector<Syllable> out;
  std::vector<std::size_t> word_starts{0};
  char stress = ' ';
  while (!phonemes.empty()) {
    const std::size_t end = phonemes.find_first_of("/ ");
    std::string_view phoneme = phonemes.substr(0, end);
    if (end != std::string_view::npos && phonemes[end] == ' ') word_starts.push_back(out.size());
    phonemes.remove_prefix(end == std::string_view::npos ? phonemes.size() : end + 1);
    while (!phoneme.empty() && (phoneme.front() == '\'' || phoneme.front() == ',')) {
      stress = phoneme.front();
      phoneme.remove_prefix(1);
    }
    if (const Spelled* vowel = espeak_vowel(phoneme)) {
      out.push_back({stress, std::string(vowel->vowel), false});
      stress = ' ';
    }
  }
  mark_alone(out, word_starts);
  return out;
}

// Same vowels, same stresses; a word of one syllable that the transcription leaves unmarked is
// stressed or not as the engine likes.
bool heard_as_written(const std::vector<Syllable>& written, const std::vector<Syllable>& said) {
  if (written.size() != said.size()) return false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i].vowel != said[i].vowel) return false;
    const bool free_stress = written[i].alone && written[i].stress == ' ';
    if (!free_stress && written[i].stress != said[i].stress) return false;
  }
  return true;
}

// The first cards found wrong, one a line, after how many of all they are.
std::string listing(const std::vector<std::string>& wrong, std::size_t all) {
  std::string out = std::to_string(wrong.size()) + " of " + std::to_string(all) + " cards:\n";
  for (std::size_t i = 0; i < wrong.size() && i < 40; ++i) out += wrong[i] + "\n";
  return out;
}

struct EnglishCard {
  std::string word;
  std::string transcription;
};

std::vector<EnglishCard> english_cards() {
  const decks_data::DeckListTexts lists = decks_data::embedded_deck_lists();
  std::vector<EnglishCard> out;
  const auto add = [&out](const std::string& word, const std::optional<std::string>& american,
                          const std::optional<std::string>& british) {
    out.push_back({word, american && !american->empty() ? *american : british.value_or("")});
  };
  const auto oxford = decks_data::parse_oxford_list(lists.oxford, "");
  const auto topics = decks_data::parse_topic_list(lists.topics, "");
  const auto toeic = decks_data::parse_toeic_list(lists.toeic, "");
  if (!oxford || !topics || !toeic) return out;
  for (const auto& e : *oxford) add(e.word, e.phon_n_am, e.phon_br);
  for (const auto& e : *topics) add(e.word, e.phon_n_am, e.phon_br);
  for (const auto& e : *toeic) add(e.word, e.phon_n_am, e.phon_br);
  return out;
}

TEST(DeckSpeech, EveryEnglishCardIsHeardAsItsTranscriptionHasIt) {
  const std::vector<EnglishCard> cards = english_cards();
  ASSERT_GT(cards.size(), 9000u);
  SpeechEngine engine;
  std::vector<std::string> wrong;
  for (const EnglishCard& card : cards) {
    const auto request = english_speech(card.word, card.transcription);
    if (!request || card.transcription.empty()) {
      wrong.push_back(card.word + " " + card.transcription + ": cannot be said");
      continue;
    }
    const Result<Speech> speech = engine.say(*request);
    if (!speech) {
      wrong.push_back(card.word + ": " + speech.error().message());
    } else if (!heard_as_written(ipa_syllables(card.transcription),
                                 espeak_syllables(speech->phonemes))) {
      wrong.push_back(card.word + " " + card.transcription + " heard as " + speech->phonemes);
    }
  }
  EXPECT_TRUE(wrong.empty()) << listing(wrong, cards.size());
}

TEST(DeckSpeech, EveryChineseCardIsSaidInMandarinWithATonePerSyllable) {
  const auto entries =
      decks_data::parse_chinese_list(decks_data::embedded_deck_lists().chinese, "");
  ASSERT_TRUE(entries);
  ASSERT_GT(entries->size(), 4000u);
  SpeechEngine engine;
  std::vector<std::string> wrong;
  for (const auto& entry : *entries) {
    const std::string pinyin = entry.pinyin.value_or("");
    const auto request = chinese_speech(pinyin);
    if (!request) {
      wrong.push_back(entry.word + " " + pinyin + ": cannot be said");
      continue;
    }
    const Result<Speech> speech = engine.say(*request);
    if (!speech) {
      wrong.push_back(entry.word + ": " + speech.error().message());
      continue;
    }
    // Each syllable ends in its tone's pitch digits ("n'i35"); "(en)" marks letters read as
    // English.
    std::size_t tones = 0;
    bool in_digits = false;
    for (const char c : speech->phonemes) {
      const bool digit = c >= '0' && c <= '9';
      if (digit && !in_digits) ++tones;
      in_digits = digit;
    }
    const std::size_t syllables =
        static_cast<std::size_t>(std::count(request->input.begin(), request->input.end(), ' ')) + 1;
    if (tones != syllables || speech->phonemes.find('(') != std::string::npos) {
      wrong.push_back(entry.word + " " + pinyin + " said as " + speech->phonemes);
    }
  }
  EXPECT_TRUE(wrong.empty()) << listing(wrong, entries->size());
}

}  // namespace
}  // namespace talmo::speech
