// What the speech engine is asked to say for a card: a voice and its input, phonemes in [[ ]] or
// plain text. Pure functions; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::speech {

struct SpeechRequest {
  std::string voice;  // an espeak-ng voice name
  std::string input;  // espeak-ng input: text, or phoneme mnemonics within [[ ]]
  bool operator==(const SpeechRequest&) const = default;
};

// An English card said from its transcription ("/kləʊs/"), so that a sense is heard as the card
// teaches it; a card without one is said from its word. Nothing when the transcription holds a
// sound the engine has no phoneme for.
std::optional<SpeechRequest> english_speech(std::string_view word,
                                            std::optional<std::string_view> transcription);

// A Chinese card said from its pinyin with tones ("nǐ hǎo"), in its first reading where it lists
// several ("de, děi"); nothing when it is not pinyin.
std::optional<SpeechRequest> chinese_speech(std::string_view pinyin);

}  // namespace talmo::speech
