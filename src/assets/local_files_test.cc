#include "assets/local_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace talmo::assets {
namespace {

std::string read_all(int fd) {
  std::string content;
  char buffer[256];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) content.append(buffer, got);
  return content;
}

TEST(LocalFiles, OnlyFilesInsideTheAudioCacheAreServed) {
  testing::TempDir data;
  const auto audio = data.path() / "audio";
  std::filesystem::create_directories(audio / "v3");
  std::ofstream(audio / "v3" / "hello.mp3") << "ID3";
  std::ofstream(data.path() / "talmo.db") << "db";
  std::filesystem::create_directories(data.path() / "secret");
  std::ofstream(data.path() / "secret" / "x.mp3") << "ID3";
  std::filesystem::create_symlink(data.path() / "talmo.db", audio / "v3" / "link.mp3");
  std::filesystem::create_directory_symlink(data.path() / "secret", audio / "escape");

  const std::string root = data.path().string();
  struct Row {
    std::string request;
    LocalFileVerdict verdict;
  };
  const Row rows[] = {
      {root + "/audio/v3/hello.mp3", LocalFileVerdict::kServe},
      {root + "/audio/v3/missing.mp3", LocalFileVerdict::kNotFound},
      {root + "/audio/v3/../v3/hello.mp3", LocalFileVerdict::kServe},
      {root + "/talmo.db", LocalFileVerdict::kForbidden},
      {root + "/audio/../talmo.db", LocalFileVerdict::kForbidden},
      {root + "/audio/v3/%2e%2e/%2e%2e/talmo.db", LocalFileVerdict::kForbidden},
      {root + "/audio%2F..%2Ftalmo.db", LocalFileVerdict::kForbidden},
      {root + "/audio/v3/link.mp3", LocalFileVerdict::kForbidden},
      {root + "/audio/escape/x.mp3", LocalFileVerdict::kForbidden},
      {root + "/audio", LocalFileVerdict::kForbidden},
      {root + "/audio-other/x.mp3", LocalFileVerdict::kForbidden},
      {"audio/v3/hello.mp3", LocalFileVerdict::kForbidden},
      {"/etc/passwd", LocalFileVerdict::kForbidden},
      {root + "/audio/v3/hello.mp3%00.txt", LocalFileVerdict::kForbidden},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.request);
    const LocalFile result = resolve_local_file(audio, row.request);
    EXPECT_EQ(result.verdict, row.verdict);
  }
  LocalFile served = resolve_local_file(audio, root + "/audio/v3/hello.mp3");
  EXPECT_EQ(served.name, "hello.mp3");
  EXPECT_EQ(read_all(served.file.get()), "ID3");
  for (const char* scope : {"", "relative/audio"}) {
    SCOPED_TRACE(scope);
    EXPECT_EQ(resolve_local_file(scope, root + "/audio/v3/hello.mp3").verdict,
              LocalFileVerdict::kForbidden);
  }
}

TEST(LocalFiles, DeniedPathsAreLoggedEscaped) {
  testing::LogCapture capture("talmo_lib::assets");
  testing::TempDir data;
  resolve_local_file(data.path() / "audio",
                     "/etc/x%0A2026-01-01T00:00:00Z%20error%20talmo_lib:%20F");
  EXPECT_EQ(capture.lines(),
            "error talmo_lib::assets: asset protocol not configured to allow the path: "
            "/etc/x\\n2026-01-01T00:00:00Z error talmo_lib: F\n");
}

// A folder of the cache swapped for a link to an outside folder while requests run: a request
// either finds the folder's own file or is refused, never the outside one.
TEST(LocalFiles, AFolderSwappedForALinkNeverServesTheOutsideFile) {
  testing::TempDir data;
  const auto audio = data.path() / "audio";
  const auto outside = data.path() / "outside";
  std::filesystem::create_directories(audio / "real");
  std::filesystem::create_directories(outside);
  std::ofstream(audio / "real" / "a.mp3") << "inside";
  std::ofstream(outside / "a.mp3") << "OUTSIDE";
  std::filesystem::create_directory_symlink(outside, audio / "link");

  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    // Renames are atomic: "v3" is the real folder, then the link, then the real folder again.
    while (!stop) {
      std::filesystem::rename(audio / "real", audio / "v3");
      std::filesystem::rename(audio / "v3", audio / "real");
      std::filesystem::rename(audio / "link", audio / "v3");
      std::filesystem::rename(audio / "v3", audio / "link");
    }
  });
  int inside = 0;
  for (int i = 0; i < 2000; ++i) {
    LocalFile file = resolve_local_file(audio, (audio / "v3" / "a.mp3").string());
    if (file.verdict != LocalFileVerdict::kServe) continue;
    const std::string content = read_all(file.file.get());
    ASSERT_EQ(content, "inside");
    ++inside;
  }
  stop = true;
  swapper.join();
  RecordProperty("served_inside", inside);
}

}  // namespace
}  // namespace talmo::assets
