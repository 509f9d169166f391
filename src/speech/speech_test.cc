/*
 * Checks the path from a card's text to a cached WAV file, one stage at a time: IPA to mnemonics,
 * pinyin to numbered syllables, the choice of voice and input, the WAV bytes, the engine and the
 * cache. The first four stages are pure and compare exact values. The engine and cache tests run
 * the real synthesizer, so they need espeak-ng's data and both voices on the machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "speech/ipa_phonemes.h"
#include "speech/numbered_pinyin.h"
#include "speech/speech_engine.h"
#include "speech/speech_request.h"
#include "speech/spoken_audio.h"
#include "speech/wav_file.h"
#include "testing/temp_dir.h"

namespace talmo::speech {
namespace {

namespace fs = std::filesystem;

// An r before a vowel stays a sound of its own, as in "'vEri", while one that closes its syllable
// merges into the vowel, as in "b3:d". Both əʊ and oʊ give oU, so British and American spellings
// of that vowel sound alike. A single unknown symbol loses the whole transcription.
TEST(IpaPhonemes, GivesOnePhonemePerSoundAndColoursOnlyAnRThatEndsItsSyllable) {
  const struct {
    const char* ipa;
    std::optional<std::string> phonemes;
  } cases[] = {
      {"/kləʊs/", "kloUs"},
      {"/kloʊz/", "kloUz"},
      {"/ˈrekərd/", "'rEk3d"},
      {"/rɪˈkɔːrd/", "rI'ko@d"},
      {"/ˈveri/", "'vEri"},
      {"/əˈraʊnd/", "@2'raUnd"},
      {"/ˈkæmərə/", "'kam@2r@"},
      {"/ˈsɑːri/", "'sA:ri"},
      {"/kɑːr/", "kA@"},
      {"/bɜːrd/", "b3:d"},
      {"/nɪr/", "ni@3"},
      {"/ˈfaɪər/", "'faI3"},
      {"/ˈaʊər/", "'aU@"},
      {"/ˈpɪriəd/", "'pIri%@d"},
      {"/ˌriːˈækt/", ",ri:'akt"},
      {"/ˌʌpˈɡreɪd/", ",Vp'greId"},
      {"/ˈɪnkʌm tæks/", "'InkVm taks"},
      {"/tʃɜːrtʃ dʒʌdʒ/", "tS3:tS dZVdZ"},
      {"/θɪŋ ðæt ʃuː ʒ/", "TIN Dat Su: Z"},
      {"/ʔə/", std::nullopt},
      {"/kl̩/", std::nullopt},
      {"//", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(espeak_phonemes_from_ipa(c.ipa), c.phonemes) << c.ipa;
  }
}

// Covers both separators, a capital with a mark, a marked consonant, extra spaces around a
// syllable, and the two kinds of final r: split off in "huìr", kept in "ér".
TEST(NumberedPinyin, NumbersEachSyllableByItsMarkAndAnUnmarkedOneNeutral) {
  const struct {
    const char* pinyin;
    std::optional<std::string> numbered;
  } cases[] = {
      {"nǐ hǎo", "ni3 hao3"},     {"bà ba", "ba4 ba5"},     {"lǜ", "lv4"},
      {"nǚ'ér", "nv3 er2"},       {"Ōu zhōu", "ou1 zhou1"}, {"ǹg", "ng4"},
      {"yī huìr", "yi1 hui4 r5"}, {"ér zi", "er2 zi5"},     {"  ài  ", "ai4"},
      {"hǎo!", std::nullopt},     {"你", std::nullopt},     {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numbered_pinyin(c.pinyin), c.numbered) << c.pinyin;
  }
}

TEST(SpeechRequest, SaysATranscriptionAsPhonemesAWordAsTextAndPinyinInItsVoice) {
  EXPECT_EQ(english_speech("close (adj)", "/kloʊs/"), (SpeechRequest{"en-us", "[[kloUs]]"}));
  EXPECT_EQ(english_speech("wharf", std::nullopt), (SpeechRequest{"en-us", "wharf"}));
  // An empty transcription counts as none, so the word is read as text with its brackets removed.
  EXPECT_EQ(english_speech("[[h'Elo]]", ""), (SpeechRequest{"en-us", "h'Elo"}));
  // A transcription that cannot be converted gives nothing; it does not fall back to the word.
  EXPECT_EQ(english_speech("wharf", "/wɔːrʘ/"), std::nullopt);
  EXPECT_EQ(english_speech("[]", std::nullopt), std::nullopt);
  EXPECT_EQ(chinese_speech("nǐ hǎo"), (SpeechRequest{"cmn-latn-pinyin", "ni3 hao3"}));
  EXPECT_EQ(chinese_speech("de, děi"), (SpeechRequest{"cmn-latn-pinyin", "de5"}));
  // Digits are refused, so pinyin that is already numbered does not pass through.
  EXPECT_EQ(chinese_speech("ni3"), std::nullopt);
}

TEST(WavFile, WritesALittleEndianMonoPcmHeaderBeforeTheSamples) {
  const std::int16_t samples[] = {1, -2};
  const std::string wav = wav_bytes(samples, 22050);
  // 44 header bytes and two samples of 2 bytes each.
  ASSERT_EQ(wav.size(), 48u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.substr(36, 4), "data");
  // The length is passed because these literals contain zero bytes, which would otherwise end the
  // string early.
  EXPECT_EQ(wav.substr(4, 4), std::string("\x28\x00\x00\x00", 4));   // 40 bytes follow
  EXPECT_EQ(wav.substr(24, 4), std::string("\x22\x56\x00\x00", 4));  // 22050 Hz
  // The data size 4, then 1 as 01 00 and -2 as fe ff in two's complement, low byte first.
  EXPECT_EQ(wav.substr(40, 8), std::string("\x04\x00\x00\x00\x01\x00\xfe\xff", 8));
}

// The engine is the library itself, with its own data as the system installed it.
TEST(SpeechEngine, SaysEnglishPhonemesAndChinesePinyinWithTheirTones) {
  SpeechEngine engine;
  const struct {
    SpeechRequest request;
    const char* phonemes;
  } cases[] = {
      {{"en-us", "[[kl'oUs]]"}, "k/l/'oU/s"},
      {{"en-us", "[[,Vp'greId]]"}, ",V/p/g/r/'eI/d"},
      {{"cmn-latn-pinyin", "ni3 hao3"}, "n/'i35/_| X/'Au214/_|"},
      {{"cmn-latn-pinyin", "ba4 ba5"}, "p/'A51/_| p/A11/_|"},
  };
  for (const auto& c : cases) {
    const Result<Speech> speech = engine.say(c.request);
    // An assertion that stops the test, since the lines after it read the result's value.
    ASSERT_TRUE(speech) << speech.error().message();
    EXPECT_EQ(speech->phonemes, c.phonemes) << c.request.input;
    // More than a tenth of a second of sound, because correct mnemonics alone do not show that
    // samples arrived.
    EXPECT_GT(speech->samples.size(), static_cast<std::size_t>(speech->sample_rate / 10));
  }
  EXPECT_FALSE(engine.say({"no-such-voice", "hello"}));
}

// Uses a fresh folder, so the first call has to synthesize and create the folders itself.
TEST(SpokenAudio, MakesTheWavOnceAndFindsItAgainByWhatIsSaid) {
  testing::TempDir dir;
  SpeechEngine engine;
  const SpeechRequest close{"en-us", "[[kl'oUs]]"};
  const auto made = spoken_audio(engine, dir.path(), close);
  ASSERT_TRUE(made) << made.error().message();
  EXPECT_EQ(made->parent_path(), fs::absolute(dir.path()) / "audio" / "speech");
  std::ifstream file(*made, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_GT(bytes.size(), 4000u);
  // Only the final file stays in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(made->parent_path()), fs::directory_iterator()),
            1);

  // Cutting the file to 44 bytes marks it: if the second call made the speech again, the size
  // would grow back. This also shows that a cached file is returned without a look at its
  // contents.
  fs::resize_file(*made, 44);
  const auto again = spoken_audio(engine, dir.path(), close);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *made);
  EXPECT_EQ(fs::file_size(*again), 44u);

  // One phoneme of difference must lead to another file.
  const auto other = spoken_audio(engine, dir.path(), {"en-us", "[[kl'oUz]]"});
  ASSERT_TRUE(other);
  EXPECT_NE(*other, *made);
  EXPECT_FALSE(spoken_audio(engine, dir.path(), {"no-such-voice", "close"}));
}

}  // namespace
}  // namespace talmo::speech
