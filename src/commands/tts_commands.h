// Pronunciation audio: "get_pronunciation_audio" over the states "manifest"
// (audio::TtsManifestState) and "client" (http::HttpClient); "synthesize_pronunciation", a card
// said by the speech engine ("speech", speech::SpeechEngine) into the audio cache; and the start-up
// task that loads the manifest and prunes the cache folders of other recording sets.
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

std::vector<Command> tts_commands();

// Loads the manifest and prunes the audio cache; does nothing when a state is missing or there is
// no manifest. Blocking.
void run_tts_manifest_task(const ManagedStates& states, const host::AppHandle& app);

// Runs run_tts_manifest_task on the runtime. `states` and `app` must outlive the runtime's tasks.
void spawn_tts_manifest_task(runtime::Runtime& runtime, const ManagedStates& states,
                             const host::AppHandle& app);

}  // namespace talmo::commands
