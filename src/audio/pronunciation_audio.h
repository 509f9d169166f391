// Turning a word into the cached recording of its pronunciation, downloading it on first use, and
// pruning the cache folders of other recording sets. Blocking; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "audio/tts_manifest_state.h"
#include "http/http_client.h"

namespace talmo::audio {

struct MediaStoreAccess {
  TtsManifestState& manifest;
  const http::HttpClient& client;
  std::string audio_root;  // "" when there is no media store
};

// The absolute path of the word's recording under `app_data`/audio/<version>, downloaded first
// when missing; nothing when there is no manifest, the manifest does not list the word's slug or
// the download fails (logged).
std::optional<std::filesystem::path> pronunciation_audio(
    const MediaStoreAccess& store, const std::optional<std::filesystem::path>& app_data,
    std::string_view word);

// Deletes every folder (not links, not plain files) in `audio_folder` except `keep_version`'s.
// A folder that cannot be deleted is logged and left; a missing `audio_folder` is no error.
void prune_audio_cache(const std::filesystem::path& audio_folder, std::string_view keep_version);

}  // namespace talmo::audio
