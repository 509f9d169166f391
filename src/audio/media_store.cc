#include "audio/media_store.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdint>
#include <system_error>

#include "audio/tts_log.h"
#include "files/replace_file.h"
#include "files/system_error.h"
#include "http/json_reply.h"

namespace talmo::audio {
namespace {

std::atomic<std::uint64_t> next_download{0};

std::string status_text(const http::Response& response) {
  return response.reason.empty() ? std::to_string(response.status)
                                 : fmt::format("{} {}", response.status, response.reason);
}

bool is_success(const http::Response& response) {
  return response.status >= 200 && response.status <= 299;
}

}  // namespace

std::string audio_root_url(std::string_view media_origin) {
  return media_origin.empty() ? std::string() : std::string(media_origin) + "/en-us";
}

void fetch_tts_manifest(TtsManifestState& state, const http::HttpClient& client,
                        const std::string& audio_root) {
  if (audio_root.empty() || state.loaded()) return;
  const http::Request request =
      http::with_body_limit(http::get_request(audio_root + "/manifest.json"), kMaxManifestBytes);
  const auto reply = client.send(request);
  if (!reply) {
    tts_log()->warn("tts: manifest fetch failed: {}", reply.error().message());
    return;
  }
  if (!is_success(*reply)) {
    tts_log()->warn("tts: manifest fetch status {}", status_text(*reply));
    return;
  }
  Result<Manifest> manifest = http::read_reply(request, *reply, parse_manifest);
  if (!manifest) {
    tts_log()->warn("tts: manifest parse failed: {}", manifest.error().message());
    return;
  }
  state.store(*std::move(manifest));
}

Status download_recording(const http::HttpClient& client, const std::string& url,
                          const std::filesystem::path& final_path) {
  const auto reply = client.send(http::with_body_limit(http::get_request(url), kMaxRecordingBytes));
  if (!reply) return AppError::network(fmt::format("tts download: {}", reply.error().message()));
  if (!is_success(*reply)) {
    return AppError::network(fmt::format("tts download status {}", status_text(*reply)));
  }

  const std::filesystem::path folder =
      final_path.has_parent_path() ? final_path.parent_path() : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return files::io_error(error);

  const std::string name =
      final_path.has_filename() ? final_path.filename().string() : std::string("audio.mp3");
  const std::filesystem::path temporary =
      folder / fmt::format("{}.{}.tmp", name, next_download.fetch_add(1));
  return files::replace_file_through(temporary, final_path, reply->body);
}

}  // namespace talmo::audio
