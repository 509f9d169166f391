// Turning an English IPA transcription into espeak-ng's phoneme mnemonics for its American voice.
// Pure; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::speech {

// "/kləʊs/" gives "kl'oUs": the stress marks kept where they stand, before the syllable they
// stress, one phoneme per sound, words apart as they were. Nothing for an empty transcription or
// one with a symbol outside English's sounds.
std::optional<std::string> espeak_phonemes_from_ipa(std::string_view transcription);

}  // namespace talmo::speech
