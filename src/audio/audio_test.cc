#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "audio/manifest.h"
#include "audio/media_store.h"
#include "audio/pronunciation_audio.h"
#include "audio/pronunciation_slug.h"
#include "fake_service/fake_service.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace talmo::audio {
namespace {

namespace fs = std::filesystem;
using fake_service::FakeService;
using fake_service::MediaFile;

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PronunciationSlug, JoinsAsciiRunsWithOneSeparator) {
  const std::pair<std::string, std::string> rows[] = {
      {"Ice-cream", "ice_cream"},
      {"ice cream", "ice_cream"},
      {"  New York! ", "new_york"},
      {"don't", "don_t"},
      {"naïve", "na_ve"},
      {"café", "caf"},
      {"你好", ""},
      {"", ""},
      {"--a--b--", "a_b"},
      {"R2-D2", "r2_d2"},
  };
  for (const auto& [word, slug] : rows) {
    SCOPED_TRACE(word);
    EXPECT_EQ(pronunciation_slug(word), slug);
  }
}

TEST(ManifestParse, ReadsBothFormsAndIgnoresUnknownMembers) {
  const auto object = parse_manifest(R"({"version":"v2","slugs":["hello","a-b"],"extra":1})");
  ASSERT_TRUE(object.ok()) << object.error().message();
  EXPECT_EQ(object->version, "v2");
  EXPECT_TRUE(object->slugs.contains("a-b"));
  EXPECT_FALSE(object->slugs.contains("Hello"));
  const auto pair = parse_manifest(R"(["2024.1_x",["hi"]])");
  ASSERT_TRUE(pair.ok());
  EXPECT_EQ(pair->version, "2024.1_x");
}

TEST(ManifestParse, RefusesUnsafeOrMalformedManifests) {
  const std::string long_name(kMaxSegmentLength + 1, 'a');
  const std::string rows[] = {
      R"({"version":"..","slugs":[]})",
      R"({"version":".","slugs":[]})",
      R"({"version":"","slugs":[]})",
      R"({"version":"../../escape","slugs":["hello"]})",
      R"({"version":"a/b","slugs":[]})",
      R"({"version":"v\\1","slugs":[]})",
      R"({"version":"v\u00001","slugs":[]})",
      R"({"version":"vé","slugs":[]})",
      R"({"version":")" + long_name + R"(","slugs":[]})",
      R"({"version":"v1","slugs":["ok","../../../x"]})",
      R"({"version":"v1","slugs":[".."]})",
      R"({"version":"v1","slugs":[1]})",
      R"({"version":1,"slugs":[]})",
      R"({"version":"v1"})",
      R"({"version":"v1","slugs":"hello"})",
      R"({"version":"v1","version":"..","slugs":[]})",
      R"(["v1"])",
      R"("v1")",
      R"({"version":"v1","slugs":[)",
  };
  for (const auto& text : rows) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_manifest(text).ok());
  }
}

// A loopback media store with one recording set, "v1", listing hello and ice_cream.
class PronunciationAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(service_.start(), 0);
    recording_ = read_bytes(fs::path(TALMO_TEST_MEDIA_DIR) / "hello.mp3");
    ASSERT_GT(recording_.size(), 1000u);
    serve_manifest(R"({"version":"v1","slugs":["hello","ice_cream"]})");
    serve("/media/en-us/v1/hello.mp3", recording_);
  }

  void serve(const std::string& path, std::string body, bool chunked = false) {
    service_.with_store([&](fake_service::Store& store) {
      store.media[path] = MediaFile{std::move(body), chunked};
    });
  }
  void serve_manifest(std::string body) { serve("/media/en-us/manifest.json", std::move(body)); }

  std::optional<fs::path> play(std::string_view word) {
    return pronunciation_audio({manifest_, client_, root()}, dir_.path(), word);
  }
  std::string root() const { return audio_root_url(service_.base_url() + "/media"); }

  int requests_for(const std::string& path) const {
    int count = 0;
    for (const auto& request : service_.requests()) count += request.path == path ? 1 : 0;
    return count;
  }
  fs::path version_folder() const { return dir_.path() / "audio" / "v1"; }

  FakeService service_;
  testing::TempDir dir_;
  TtsManifestState manifest_;
  const http::HttpClient client_;
  std::string recording_;
};

TEST_F(PronunciationAudioTest, DownloadsOnceThenServesTheCache) {
  const auto first = play("Hello");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, version_folder() / "hello.mp3");
  EXPECT_TRUE(first->is_absolute());
  EXPECT_EQ(read_bytes(*first), recording_);
  EXPECT_EQ(names_in(version_folder()), std::vector<std::string>{"hello.mp3"});

  EXPECT_EQ(play("hello!"), first);
  EXPECT_EQ(requests_for("/media/en-us/v1/hello.mp3"), 1);
  EXPECT_EQ(requests_for("/media/en-us/manifest.json"), 1);
}

TEST_F(PronunciationAudioTest, UnlistedWordsAskForNothing) {
  for (const char* word : {"goodbye", "你好", "", "HELLO_WORLD"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(play(word).has_value());
  }
  EXPECT_EQ(service_.requests().size(), 1u);  // the manifest only
  EXPECT_FALSE(fs::exists(dir_.path() / "audio"));
}

TEST_F(PronunciationAudioTest, WithoutManifestEvenACachedWordIsNull) {
  fs::create_directories(version_folder());
  std::ofstream(version_folder() / "hello.mp3") << "cached";
  FakeService gone;
  const int port = gone.start();
  gone.stop();
  const std::string offline_root =
      audio_root_url("http://127.0.0.1:" + std::to_string(port) + "/media");
  const testing::LogCapture log("talmo_lib::commands::tts");

  EXPECT_FALSE(pronunciation_audio({manifest_, client_, offline_root}, dir_.path(), "hello"));
  EXPECT_FALSE(pronunciation_audio({manifest_, client_, ""}, dir_.path(), "hello"));
  EXPECT_NE(log.lines().find("warning talmo_lib::commands::tts: tts: manifest fetch failed: "),
            std::string::npos);
  // Once the store answers, the next call loads the manifest and serves the file.
  EXPECT_EQ(play("hello"), version_folder() / "hello.mp3");
}

TEST_F(PronunciationAudioTest, FailedManifestsAreLoggedAndRetried) {
  const std::pair<std::string, std::string> rows[] = {
      {R"({"version":"v1","slugs":[)", "tts: manifest parse failed: "},
      {R"({"version":"../../outside","slugs":["hello"]})", "tts: manifest parse failed: "},
      {std::string(kMaxManifestBytes + 1, ' '), "tts: manifest fetch failed: "},
  };
  for (const auto& [body, warning] : rows) {
    SCOPED_TRACE(warning);
    serve_manifest(body);
    const testing::LogCapture log("talmo_lib::commands::tts");
    EXPECT_FALSE(play("hello").has_value());
    EXPECT_NE(log.lines().find(warning), std::string::npos) << log.lines();
  }
  service_.add_fault({.path = "/media/en-us/manifest.json", .status = 503, .body = "down"});
  const testing::LogCapture log("talmo_lib::commands::tts");
  EXPECT_FALSE(play("hello").has_value());
  EXPECT_NE(log.lines().find("tts: manifest fetch status 503 Service Unavailable"),
            std::string::npos);
  EXPECT_EQ(requests_for("/media/en-us/v1/hello.mp3"), 0);
  EXPECT_EQ(names_in(dir_.path()), std::vector<std::string>{});
}

TEST_F(PronunciationAudioTest, FailedDownloadsLeaveNoFileAndAreRetried) {
  const std::pair<MediaFile, std::string> rows[] = {
      {{std::string(kMaxRecordingBytes + 1, 'x'), false}, "the reply body exceeds"},
      {{std::string(kMaxRecordingBytes + 1, 'x'), true}, "the reply body exceeds"},
  };
  for (const auto& [file, warning] : rows) {
    SCOPED_TRACE(file.chunked);
    serve("/media/en-us/v1/hello.mp3", file.body, file.chunked);
    const testing::LogCapture log("talmo_lib::commands::tts");
    EXPECT_FALSE(play("hello").has_value());
    EXPECT_NE(log.lines().find("tts: download failed for hello: tts download: " + warning),
              std::string::npos)
        << log.lines();
    EXPECT_FALSE(fs::exists(version_folder() / "hello.mp3"));
  }

  service_.with_store(
      [](fake_service::Store& store) { store.media.erase("/media/en-us/v1/hello.mp3"); });
  const testing::LogCapture log("talmo_lib::commands::tts");
  EXPECT_FALSE(play("hello").has_value());
  EXPECT_NE(log.lines().find("tts: download failed for hello: tts download status 404 Not Found"),
            std::string::npos)
      << log.lines();
  EXPECT_EQ(names_in(version_folder()), std::vector<std::string>{});

  serve("/media/en-us/v1/hello.mp3", recording_);
  EXPECT_TRUE(play("hello").has_value());
  EXPECT_EQ(requests_for("/media/en-us/v1/hello.mp3"), 4);
}

TEST_F(PronunciationAudioTest, FailedRenameRemovesTheTemporaryFile) {
  // A non-empty folder where the file should go: the rename onto it fails.
  fs::create_directories(version_folder() / "hello.mp3" / "inside");
  const testing::LogCapture log("talmo_lib::commands::tts");
  EXPECT_FALSE(play("hello").has_value());
  EXPECT_NE(log.lines().find("tts: download failed for hello: IO error: "), std::string::npos)
      << log.lines();
  EXPECT_EQ(names_in(version_folder()), std::vector<std::string>{"hello.mp3"});
}

TEST(PruneAudioCache, KeepsTheVersionPlainFilesAndLinkedFolders) {
  testing::TempDir dir;
  const fs::path audio = dir.path() / "audio";
  const fs::path outside = dir.path() / "outside";
  for (const char* folder : {"v0/sub", "v1", "V1", "v2"}) fs::create_directories(audio / folder);
  fs::create_directories(outside);
  std::ofstream(audio / "v0" / "sub" / "a.mp3") << "old";
  std::ofstream(audio / "v1" / "hello.mp3") << "kept";
  std::ofstream(audio / "notes.txt") << "plain";
  std::ofstream(outside / "precious") << "keep";
  fs::create_directory_symlink(outside, audio / "link");

  prune_audio_cache(audio, "v1");
  EXPECT_EQ(names_in(audio), (std::vector<std::string>{"link", "notes.txt", "v1"}));
  EXPECT_EQ(read_bytes(audio / "v1" / "hello.mp3"), "kept");
  EXPECT_TRUE(fs::exists(outside / "precious"));

  prune_audio_cache(dir.path() / "missing", "v1");  // nothing to list: no error
}

}  // namespace
}  // namespace talmo::audio
