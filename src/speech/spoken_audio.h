// Speech made by the engine kept in the audio cache as WAV files, so that the page plays it as it
// plays a recording. Blocking; safe from any thread.
#pragma once

#include <filesystem>

#include "error/result.h"
#include "speech/speech_engine.h"

namespace talmo::speech {

// The cache folder's name under the audio folder.
inline constexpr const char* kSpokenAudioFolder = "speech";

// The absolute path of `request`'s speech under `app_data`/audio/speech, made first when missing
// and placed through "<name>.<n>.tmp" beside it, so the path only ever holds a whole file.
// Errors: the engine's (Io), Io for the files.
Result<std::filesystem::path> spoken_audio(SpeechEngine& engine,
                                           const std::filesystem::path& app_data,
                                           const SpeechRequest& request);

}  // namespace talmo::speech
