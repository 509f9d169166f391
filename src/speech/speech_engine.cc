#include "speech/speech_engine.h"

#include <espeak-ng/speak_lib.h>
#include <fmt/format.h>
#include <stdio.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace talmo::speech {
namespace {

// The speech of the call in progress; the engine hands it back with every block of samples.
int collect_samples(short* samples, int count, espeak_EVENT* events) {
  if (samples == nullptr || events == nullptr || events->user_data == nullptr) return 0;
  auto& out = *static_cast<std::vector<std::int16_t>*>(events->user_data);
  out.insert(out.end(), samples, samples + count);
  return 0;
}

// The engine writes the phonemes it says to a stream; this one is memory, read back after.
class PhonemeTrace {
 public:
  PhonemeTrace() : stream_(open_memstream(&buffer_, &size_)) {}
  PhonemeTrace(const PhonemeTrace&) = delete;
  PhonemeTrace& operator=(const PhonemeTrace&) = delete;
  ~PhonemeTrace() {
    espeak_SetPhonemeTrace(0, nullptr);
    if (stream_ != nullptr) fclose(stream_);
    free(buffer_);  // NOLINT: open_memstream's buffer is malloc'd
  }

  FILE* stream() const { return stream_; }

  // Every phoneme line as one, words apart.
  std::string text() {
    if (stream_ == nullptr || fflush(stream_) != 0) return {};
    std::string out;
    for (const char c : std::string_view(buffer_, size_)) {
      if (c == '\n' || c == '\r') {
        if (!out.empty() && out.back() != ' ') out += ' ';
      } else {
        out += c;
      }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  FILE* stream_;
};

constexpr int kPhonemeSeparator = '/';

// The library's one synthesizer: loaded once, used by one call at a time.
std::mutex library_mu;
std::optional<Result<int>> library_rate;  // guarded by library_mu; the load's outcome

// The sample rate once the library is loaded; needs library_mu.
Result<int> load_library() {
  if (!library_rate) {
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
      library_rate = AppError::io("speech engine: its data could not be loaded");
    } else {
      espeak_SetSynthCallback(collect_samples);
      library_rate = rate;
    }
  }
  return *library_rate;
}

}  // namespace

Result<Speech> SpeechEngine::say(const SpeechRequest& request) const {
  std::lock_guard lock(library_mu);
  const Result<int> sample_rate = load_library();
  if (!sample_rate) return sample_rate.error();
  if (espeak_SetVoiceByName(request.voice.c_str()) != EE_OK) {
    return AppError::io(fmt::format("speech engine: no voice {}", request.voice));
  }
  Speech speech;
  speech.sample_rate = *sample_rate;
  PhonemeTrace trace;
  espeak_SetPhonemeTrace(espeakPHONEMES_SHOW | (kPhonemeSeparator << 8), trace.stream());
  const espeak_ERROR said =
      espeak_Synth(request.input.c_str(), request.input.size() + 1, 0, POS_CHARACTER, 0,
                   espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &speech.samples);
  if (said != EE_OK) {
    return AppError::io(
        fmt::format("speech engine: synthesis failed ({})", static_cast<int>(said)));
  }
  speech.phonemes = trace.text();
  if (speech.samples.empty()) return AppError::io("speech engine: nothing was said");
  return speech;
}

}  // namespace talmo::speech
