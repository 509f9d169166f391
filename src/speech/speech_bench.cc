// The speech engine's time to say one word into samples, English from phonemes and Chinese from
// pinyin, and the whole way to a cached WAV file on a first play.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "speech/speech_engine.h"
#include "speech/spoken_audio.h"
#include "testing/temp_dir.h"

namespace talmo::speech {
namespace {

const SpeechRequest kWords[] = {
    {"en-us", "[[kl'oUs]]"},
    {"en-us", "[[,Vp'greId]]"},
    {"en-us", "[[Ekspl'0r@t3ri]]"},
    {"cmn-latn-pinyin", "ni3 hao3"},
    {"cmn-latn-pinyin", "ju3 shi4 wen2 ming2"},
};

void BM_SpeechSay(benchmark::State& state) {
  SpeechEngine engine;
  const SpeechRequest& word = kWords[state.range(0)];
  if (!engine.say(word)) state.SkipWithError("no speech");
  for (auto _ : state) benchmark::DoNotOptimize(engine.say(word));
  state.SetLabel(word.input);
}
BENCHMARK(BM_SpeechSay)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A first play: the engine's speech written to the cache as WAV.
void BM_SpokenAudioFirstPlay(benchmark::State& state) {
  SpeechEngine engine;
  const SpeechRequest& word = kWords[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    testing::TempDir dir;
    state.ResumeTiming();
    benchmark::DoNotOptimize(spoken_audio(engine, dir.path(), word));
  }
  state.SetLabel(word.input);
}
BENCHMARK(BM_SpokenAudioFirstPlay)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo::speech
