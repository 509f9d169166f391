// Talking to the media store: loading its manifest and downloading one recording into the cache.
// Blocking; safe from any thread. Warnings go to tts_log().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "audio/tts_manifest_state.h"
#include "error/result.h"
#include "http/http_client.h"

namespace talmo::audio {

// The English recordings' root under the store's origin; "" when there is no store.
std::string audio_root_url(std::string_view media_origin);

// Loads the manifest into `state` unless one is held already. Failures are logged only; with an
// empty `audio_root` nothing is sent.
void fetch_tts_manifest(TtsManifestState& state, const http::HttpClient& client,
                        const std::string& audio_root);

// Downloads `url` (at most kMaxRecordingBytes) and places it at `final_path` through
// "<name>.<n>.tmp" beside it, so the final path only ever holds a whole recording; the temporary
// file is removed when placing fails. Errors: Network for the exchange, Io for the files.
Status download_recording(const http::HttpClient& client, const std::string& url,
                          const std::filesystem::path& final_path);

}  // namespace talmo::audio
