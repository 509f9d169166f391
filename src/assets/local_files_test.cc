#include "assets/local_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/temp_dir.h"

namespace talmo::assets {
namespace {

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
  EXPECT_EQ(resolve_local_file(audio, root + "/audio/v3/hello.mp3").path,
            std::filesystem::canonical(audio / "v3" / "hello.mp3"));
}

}  // namespace
}  // namespace talmo::assets
