// The speech engine: espeak-ng inside the program. The library keeps one synthesizer for the
// whole process, loaded at the first call and kept to the end; every SpeechEngine shares it, one
// call at a time, and a call blocks while it synthesizes. Thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "error/result.h"
#include "speech/speech_request.h"

namespace talmo::speech {

struct Speech {
  std::vector<std::int16_t> samples;  // mono
  int sample_rate = 0;
  // What the engine said, in its own mnemonics apart by '/', stress marks before their vowel
  // and words apart by spaces ("k/l/'oU/s").
  std::string phonemes;
};

class SpeechEngine {
 public:
  // Says `request`. Io when the engine's data cannot be loaded, the voice is missing or nothing
  // was said.
  Result<Speech> say(const SpeechRequest& request) const;
};

}  // namespace talmo::speech
