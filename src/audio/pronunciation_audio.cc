#include "audio/pronunciation_audio.h"

#include <system_error>

#include "app_context/context.h"
#include "audio/media_store.h"
#include "audio/pronunciation_slug.h"
#include "audio/tts_log.h"

namespace talmo::audio {

namespace fs = std::filesystem;

std::optional<fs::path> pronunciation_audio(const MediaStoreAccess& store,
                                            const std::optional<fs::path>& app_data,
                                            std::string_view word) {
  fetch_tts_manifest(store.manifest, store.client, store.audio_root);
  const std::string slug = pronunciation_slug(word);
  if (!app_data) {
    tts_log()->warn("tts: no app_data_dir");
    return std::nullopt;
  }
  // A cached file is never served for a slug the manifest does not list.
  const std::optional<std::string> version = store.manifest.version_listing(slug);
  if (!version) return std::nullopt;

  const fs::path final_path =
      fs::absolute(*app_data) / app_context::kAudioCacheFolder / *version / (slug + ".mp3");
  std::error_code error;
  if (fs::is_regular_file(fs::symlink_status(final_path, error))) return final_path;

  const std::string url = store.audio_root + "/" + *version + "/" + slug + ".mp3";
  if (const Status placed = download_recording(store.client, url, final_path); !placed) {
    tts_log()->warn("tts: download failed for {}: {}", slug, placed.error().message());
    return std::nullopt;
  }
  return final_path;
}

void prune_audio_cache(const fs::path& audio_folder, std::string_view keep_version) {
  std::error_code error;
  fs::directory_iterator entries(audio_folder, error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    std::error_code entry_error;
    const fs::file_status status = entry.symlink_status(entry_error);
    if (entry_error || !fs::is_directory(status)) continue;
    if (entry.path().filename().string() == keep_version) continue;
    std::error_code removal_error;
    fs::remove_all(entry.path(), removal_error);
    if (removal_error) {
      tts_log()->warn("tts: prune {} failed: {}", entry.path().string(), removal_error.message());
    }
  }
}

}  // namespace talmo::audio
