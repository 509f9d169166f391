#include "speech/speech_request.h"

#include <algorithm>

#include "speech/ipa_phonemes.h"
#include "speech/numbered_pinyin.h"

namespace talmo::speech {
namespace {

constexpr std::string_view kEnglishVoice = "en-us";
// Mandarin reading Latin letters as pinyin, tone numbers included.
constexpr std::string_view kChineseVoice = "cmn-latn-pinyin";

}  // namespace

std::optional<SpeechRequest> english_speech(std::string_view word,
                                            std::optional<std::string_view> transcription) {
  if (transcription && !transcription->empty()) {
    const std::optional<std::string> phonemes = espeak_phonemes_from_ipa(*transcription);
    if (!phonemes) return std::nullopt;
    return SpeechRequest{std::string(kEnglishVoice), "[[" + *phonemes + "]]"};
  }
  // A word is only ever read as text: brackets would open phoneme input.
  std::string text(word);
  std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
  if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) return std::nullopt;
  return SpeechRequest{std::string(kEnglishVoice), text};
}

std::optional<SpeechRequest> chinese_speech(std::string_view pinyin) {
  // A word of several readings ("de, děi") is said in its first.
  std::optional<std::string> syllables = numbered_pinyin(pinyin.substr(0, pinyin.find(',')));
  if (!syllables) return std::nullopt;
  return SpeechRequest{std::string(kChineseVoice), std::move(*syllables)};
}

}  // namespace talmo::speech
