#include "commands/tts_commands.h"

#include "app_context/context.h"
#include "audio/media_store.h"
#include "audio/pronunciation_audio.h"
#include "http/base_url.h"
#include "text/utf8.h"

namespace talmo::commands {
namespace {

std::string audio_root() { return audio::audio_root_url(http::media_base_url()); }

// The path as text, with bytes that are not UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path) {
  std::string_view rest = path.native();
  std::string text;
  text.reserve(rest.size());
  while (!rest.empty()) {
    const std::string_view before = rest;
    if (text::take_code_point(rest)) {
      text.append(before.substr(0, before.size() - rest.size()));
    } else {
      text.append("\xEF\xBF\xBD");
    }
  }
  return text;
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
         return Reply::success(path ? Json(path_text(*path)) : Json(nullptr));
       }},
  };
}

void run_tts_manifest_task(const ManagedStates& states, const host::AppHandle& app) {
  const auto manifest = states.get<audio::TtsManifestState>();
  const auto client = states.get<http::HttpClient>();
  if (!manifest || !client) return;
  audio::fetch_tts_manifest(*manifest, *client, audio_root());
  const std::optional<std::string> version = manifest->version();
  if (!version) return;
  const auto app_data = app.app_data_dir();
  if (!app_data) return;
  audio::prune_audio_cache(*app_data / app_context::kAudioCacheFolder, *version);
}

void spawn_tts_manifest_task(runtime::Runtime& runtime, const ManagedStates& states,
                             const host::AppHandle& app) {
  runtime.spawn([&states, &app] { run_tts_manifest_task(states, app); });
}

}  // namespace talmo::commands
