/*
 * Provides the two pronunciation commands and the start-up task that readies the recordings. One
 * command looks a word up through the manifest and media store, the other has the speech engine
 * say the card; both answer with a file path or null. The start-up task fills the same manifest
 * state that the lookup command reads, then uses its version to prune the cache.
 */
#include "commands/tts_commands.h"

#include "app_context/context.h"
#include "audio/media_store.h"
#include "audio/pronunciation_audio.h"
#include "audio/tts_log.h"
#include "http/base_url.h"
#include "speech/spoken_audio.h"
#include "text/utf8.h"

namespace talmo::commands {
namespace {

std::string audio_root() { return audio::audio_root_url(http::media_base_url()); }

// The path as text, with bytes that are not UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path) {
  // The view points into the caller's path, which outlives this loop, so no copy of the raw bytes
  // is needed.
  std::string_view rest = path.native();
  std::string text;
  text.reserve(rest.size());
  while (!rest.empty()) {
    const std::string_view before = rest;
    // take_code_point shortens rest past what it read, so the difference in size is the
    // character's byte length: with 5 bytes before and 2 after, the first 3 are copied. The loop
    // relies on rest shrinking on a failed read too.
    if (text::take_code_point(rest)) {
      text.append(before.substr(0, before.size() - rest.size()));
    } else {
      text.append("\xEF\xBF\xBD");
    }
  }
  return text;
}

// A Chinese card is said from its pinyin, an English one from its transcription or its word.
std::optional<speech::SpeechRequest> speech_request(
    const std::string& word, const std::optional<std::string>& pinyin,
    const std::optional<std::string>& transcription) {
  // Pinyin that is present decides the case, even when a transcription was also sent.
  if (pinyin) return speech::chinese_speech(*pinyin);
  return speech::english_speech(word, transcription);
}

}  // namespace

std::vector<Command> tts_commands() {
  return {
      {"get_pronunciation_audio",
       [](CommandContext& c) {
         const std::string word = c.args.text("word");
         const auto manifest = c.args.state<audio::TtsManifestState>("manifest");
         const auto client = c.args.state<http::HttpClient>("client");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         const auto path = audio::pronunciation_audio({*manifest, *client, audio_root()},
                                                      c.app.app_data_dir(), word);
         // A word without a recording is a successful null, so the page need not treat it as a
         // failed call.
         return Reply::success(path ? Json(path_text(*path)) : Json(nullptr));
       }},
      {"synthesize_pronunciation",
       [](CommandContext& c) {
         const std::string word = c.args.text("word");
         const auto pinyin = c.args.optional_text("pinyin");
         const auto transcription = c.args.optional_text("transcription");
         const auto engine = c.args.state<speech::SpeechEngine>("speech");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         const auto request = speech_request(word, pinyin, transcription);
         const auto app_data = c.app.app_data_dir();
         // Text that cannot be made into a request and a missing data folder both give null,
         // before the engine is used.
         if (!request || !app_data) return Reply::success(Json(nullptr));
         const auto path = speech::spoken_audio(*engine, *app_data, *request);
         if (!path) {
           // The cause goes to the log alone; the page gets the same null as for a card that
           // cannot be said.
           audio::tts_log()->warn("tts: speech failed for {}: {}", word, path.error().message());
           return Reply::success(Json(nullptr));
         }
         return Reply::success(Json(path_text(*path)));
       }},
  };
}

void run_tts_manifest_task(const ManagedStates& states, const host::AppHandle& app) {
  const auto manifest = states.get<audio::TtsManifestState>();
  const auto client = states.get<http::HttpClient>();
  if (!manifest || !client) return;
  // This must come before version() is read, since the fetch fills the manifest state.
  audio::fetch_tts_manifest(*manifest, *client, audio_root());
  const std::optional<std::string> version = manifest->version();
  // Without a version there is no telling which cache folder is current, so nothing is pruned.
  if (!version) return;
  const auto app_data = app.app_data_dir();
  if (!app_data) return;
  audio::prune_audio_cache(*app_data / app_context::kAudioCacheFolder, *version);
}

void spawn_tts_manifest_task(runtime::Runtime& runtime, const ManagedStates& states,
                             const host::AppHandle& app) {
  // The task holds references, not copies, so both objects must still exist when it runs.
  runtime.spawn([&states, &app] { run_tts_manifest_task(states, app); });
}

}  // namespace talmo::commands
