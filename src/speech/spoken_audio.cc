/*
 * Finds or makes the WAV file for a request. The file's name is a hash of voice and input, so a
 * lookup needs no index and a hit returns before the engine is called. On a miss the speech is
 * synthesized, turned into WAV bytes and put in place through a temporary file.
 */
#include "speech/spoken_audio.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>
#include <atomic>
#include <system_error>

#include "app_context/context.h"
#include "files/replace_file.h"
#include "files/system_error.h"
#include "speech/wav_file.h"

namespace talmo::speech {
namespace {

namespace fs = std::filesystem;

// Gives each write in this process its own temporary name, so two threads making the same speech
// do not share one.
std::atomic<std::uint64_t> next_file{0};

// Named by what is said: the same request always finds its file, another never does.
std::string file_name(const SpeechRequest& request) {
  // The newline keeps voice and input apart, so "a" with "bc" and "ab" with "c" get different
  // keys.
  const std::string key = request.voice + '\n' + request.input;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(key.data(), key.size(), digest.data(), &size, EVP_sha256(), nullptr);
  std::string name;
  // The first 16 digest bytes become 32 hex digits.
  for (unsigned int i = 0; i < 16 && i < size; ++i) name += fmt::format("{:02x}", digest[i]);
  return name + ".wav";
}

}  // namespace

Result<fs::path> spoken_audio(SpeechEngine& engine, const fs::path& app_data,
                              const SpeechRequest& request) {
  const fs::path folder =
      fs::absolute(app_data) / app_context::kAudioCacheFolder / kSpokenAudioFolder;
  const fs::path final_path = folder / file_name(request);
  std::error_code error;
  // A missing file also sets error, which is ignored here; create_directories clears it on success
  // before it is checked. Symlinks are not followed, so a link at this path does not count as a
  // hit.
  if (fs::is_regular_file(fs::symlink_status(final_path, error))) return final_path;

  Result<Speech> speech = engine.say(request);
  if (!speech) return std::move(speech).error();
  fs::create_directories(folder, error);
  if (error) return files::io_error(error);
  const fs::path temporary =
      folder / fmt::format("{}.{}.tmp", final_path.filename().string(), next_file.fetch_add(1));
  const Status placed = files::replace_file_through(
      temporary, final_path, wav_bytes(speech->samples, speech->sample_rate));
  if (!placed) return placed.error();
  return final_path;
}

}  // namespace talmo::speech
