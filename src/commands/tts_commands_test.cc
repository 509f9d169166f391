/*
 * Exercises the pronunciation commands and the start-up task against a fake media service and a
 * temporary app-data folder. The fixture seeds the service with a v2 manifest and recording and
 * the cache with an older v1 folder, then sends calls through a real dispatcher and waits for
 * their replies. The tests cover pruning and lookup, a media store that is not configured, and
 * synthesis into the cache.
 */
#include "commands/tts_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>

#include "audio/tts_manifest_state.h"
#include "fake_service/fake_service.h"
#include "http/http_client.h"
#include "speech/speech_engine.h"
#include "testing/fake_app_handle.h"
#include "testing/temp_dir.h"

namespace talmo::commands {
namespace {

namespace fs = std::filesystem;

// The program's wiring: the media store's origin from the environment, the states registered by
// set-up, the command called through the dispatcher.
class TtsCommandsTest : public ::testing::Test {
 protected:
  // The dispatcher is built before SetUp registers any state, so the states must be managed before
  // the first call.
  TtsCommandsTest()
      : app_(dir_.path()), runtime_(1), dispatcher_(tts_commands(), states_, app_, runtime_) {}

  void SetUp() override {
    // The service has to be running first, because base_url() is used for the environment variable
    // below.
    ASSERT_GT(service_.start(), 0);
    service_.with_store([](fake_service::Store& store) {
      store.media["/media/en-us/manifest.json"] = {R"({"version":"v2","slugs":["hello"]})"};
      store.media["/media/en-us/v2/hello.mp3"] = {"ID3 recording"};
    });
    ::setenv("TALMO_MEDIA_ORIGIN", (service_.base_url() + "/media").c_str(), 1);
    states_.manage(std::make_shared<audio::TtsManifestState>());
    states_.manage(std::make_shared<http::HttpClient>());
    states_.manage(std::make_shared<speech::SpeechEngine>());
    // v1 differs from the manifest's version and should be pruned; notes.txt is a plain file
    // beside the version folders and should stay.
    fs::create_directories(audio() / "v1");
    std::ofstream(audio() / "v1" / "hello.mp3") << "old";
    std::ofstream(audio() / "notes.txt") << "plain";
  }
  // The variable belongs to the whole process, so it is cleared to keep it from leaking into later
  // tests.
  void TearDown() override { ::unsetenv("TALMO_MEDIA_ORIGIN"); }

  Reply call(const std::string& word) { return call("get_pronunciation_audio", {{"word", word}}); }
  Reply call(const std::string& command, Json args) {
    std::promise<Reply> done;
    // The reply may come from a runtime thread, so it is handed over through a promise and the
    // test blocks on its future.
    EXPECT_TRUE(dispatcher_.dispatch(
        {command, std::move(args), [&done](Reply reply) { done.set_value(std::move(reply)); }}));
    return done.get_future().get();
  }
  fs::path audio() const { return dir_.path() / "audio"; }

  // Members are destroyed in reverse order, so the dispatcher and runtime go before the states,
  // app handle and folder they work with.
  fake_service::FakeService service_;
  testing::TempDir dir_;
  testing::FakeAppHandle app_;
  ManagedStates states_;
  runtime::Runtime runtime_;
  Dispatcher dispatcher_;
};

TEST_F(TtsCommandsTest, StartUpTaskLoadsTheManifestAndPrunesOtherVersions) {
  run_tts_manifest_task(states_, app_);
  EXPECT_TRUE(states_.get<audio::TtsManifestState>()->loaded());
  EXPECT_FALSE(fs::exists(audio() / "v1"));
  EXPECT_TRUE(fs::exists(audio() / "notes.txt"));

  // The capital letter is deliberate: "Hello" must find the slug "hello" and land in the v2
  // folder.
  const Reply played = call("Hello");
  ASSERT_TRUE(played.ok);
  EXPECT_EQ(played.value, (audio() / "v2" / "hello.mp3").string());
  const Reply unlisted = call("goodbye");
  ASSERT_TRUE(unlisted.ok);
  EXPECT_TRUE(unlisted.value.is_null());
}

TEST_F(TtsCommandsTest, WithoutMediaStoreNothingIsFetchedOrPruned) {
  ::unsetenv("TALMO_MEDIA_ORIGIN");  // the build's setting is empty
  run_tts_manifest_task(states_, app_);
  EXPECT_TRUE(fs::exists(audio() / "v1" / "hello.mp3"));
  const Reply played = call("hello");
  ASSERT_TRUE(played.ok);
  EXPECT_TRUE(played.value.is_null());
  // Not even the manifest may be asked for, though the fake service is still running.
  EXPECT_TRUE(service_.requests().empty());
}

// The program's own speech, made into the audio cache; a card it cannot say gets null.
TEST_F(TtsCommandsTest, SynthesizesACardFromItsTranscriptionOrPinyinIntoTheCache) {
  // Among the cases, a null pinyin counts as absent, "wharf" is said from the word alone, and a
  // transcription that cannot be said gives null rather than falling back on the word.
  const struct {
    Json args;
    bool said;
  } cases[] = {
      {{{"word", "close (adj)"}, {"transcription", "/kloʊs/"}, {"pinyin", nullptr}}, true},
      {{{"word", "wharf"}}, true},
      {{{"word", "爱情"}, {"pinyin", "ài qíng"}}, true},
      {{{"word", "xhosa"}, {"transcription", "/ˈǁoʊsə/"}}, false},
      {{{"word", "爱情"}, {"pinyin", "爱情"}}, false},
  };
  for (const auto& c : cases) {
    const Reply reply = call("synthesize_pronunciation", c.args);
    ASSERT_TRUE(reply.ok) << c.args.dump();
    EXPECT_EQ(reply.value.is_string(), c.said) << c.args.dump();
    if (!c.said) continue;
    const fs::path made = reply.value.get<std::string>();
    EXPECT_EQ(made.parent_path(), audio() / "speech") << c.args.dump();
    EXPECT_GT(fs::file_size(made), 4000u) << c.args.dump();
  }
  // The required word is missing here, so the call is refused instead of succeeding with null.
  EXPECT_FALSE(call("synthesize_pronunciation", {{"pinyin", "ài"}}).ok);
}

}  // namespace
}  // namespace talmo::commands
