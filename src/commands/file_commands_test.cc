/*
 * Tests the save commands from the dispatcher down to the file on disk, with a fake app standing
 * in for the dialog. The fixture's runtime has a single worker, so a dialog that occupied it would
 * stall other work. The fake can be told to answer with a path, to refuse dialogs or to hold them
 * open.
 */
#include "commands/file_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "testing/fake_app_handle.h"
#include "testing/temp_dir.h"

namespace talmo::commands {
namespace {

// The rows cover both the letter case of the result and the names that yield an empty filter.
TEST(SaveFilter, TakesTheExtensionOfTheLastComponent) {
  const std::pair<const char*, std::pair<std::string, std::string>> rows[] = {
      {"talmo-share.png", {"PNG", "png"}},
      {"talmo-vocab-template.xlsx", {"XLSX", "xlsx"}},
      {"Notes.TxT", {"TXT", "TxT"}},
      {"archive.tar.gz", {"GZ", "gz"}},
      {"README", {"", ""}},
      {".hidden", {"", ""}},
      {"dir.d/file", {"", ""}},
      {"trailing.", {"", ""}},
  };
  for (const auto& [name, filter] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(save_filter_for(name), filter);
  }
}

// The save commands as the page calls them: through the dispatcher, answered once the dialog has
// closed and the file has been written.
class SaveFileTest : public ::testing::Test {
 protected:
  SaveFileTest() : runtime_(1), dispatcher_(file_commands(), states_, app_, runtime_) {}

  // Blocks until the responder delivers the reply, so it cannot be used while dialogs are held
  // open.
  Reply call(const std::string& name, Json args) {
    std::promise<Reply> done;
    EXPECT_TRUE(dispatcher_.dispatch(
        {name, std::move(args), [&done](Reply reply) { done.set_value(std::move(reply)); }}));
    return done.get_future().get();
  }

  testing::TempDir dir_;
  testing::FakeAppHandle app_;
  ManagedStates states_;
  runtime::Runtime runtime_;
  // Declared last because it is built from the members above; it is also the first to be
  // destroyed.
  Dispatcher dispatcher_;
};

TEST_F(SaveFileTest, WritesTheChosenLocationOrNothingWhenCancelled) {
  // No answer has been set on the fake dialog yet, which counts as the user cancelling.
  const Reply cancelled = call("save_text_file", {{"suggestedName", "a.txt"}, {"contents", "x"}});
  EXPECT_TRUE(cancelled.ok);
  EXPECT_TRUE(cancelled.value.is_null());

  const auto target = dir_.path() / "out.png";
  // The old content is longer than the four new bytes, so anything left untruncated would show in
  // the comparison. The temporary stream closes at the end of this statement, before the save
  // starts.
  std::ofstream(target) << "older and longer content";
  app_.answer_save_dialog(target);
  const Reply saved = call("save_binary_file",
                           {{"suggestedName", "talmo-share.png"}, {"bytes", {0x89, 'P', 0, 'x'}}});
  ASSERT_TRUE(saved.ok) << saved.value.dump();
  EXPECT_EQ(saved.value, target.string());
  std::ifstream in(target, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // The explicit length 4 is needed because the literal contains a zero byte; without it the
  // string would stop after two characters.
  EXPECT_EQ(content.str(), std::string("\x89P\0x", 4));
  EXPECT_EQ(app_.dialogs().back(), "talmo-share.png|PNG|png");
}

TEST_F(SaveFileTest, UnwritableLocationIsAnIoError) {
  // Opening a file for writing does not create missing parent folders, so the open itself fails.
  app_.answer_save_dialog(dir_.path() / "missing-folder" / "x.txt");
  const Reply saved = call("save_text_file", {{"suggestedName", "x.txt"}, {"contents", "x"}});
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.value["message"], "IO error: No such file or directory (os error 2)");
}

TEST_F(SaveFileTest, ARefusedDialogIsAWindowErrorAtOnce) {
  app_.refuse_save_dialogs();
  const Reply refused = call("save_text_file", {{"suggestedName", "x.txt"}, {"contents", "x"}});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.value["code"], "WindowError") << refused.value.dump();
  EXPECT_NE(refused.value["message"].get<std::string>().find(kSaveDialogAlreadyOpen),
            std::string::npos);
}

TEST_F(SaveFileTest, OpenDialogsHoldNoWorker) {
  app_.hold_ui_work();  // the dialogs stay open
  std::vector<std::future<Reply>> replies;
  for (int i = 0; i < 4; ++i) {
    // The promise is shared because the responder outlives this loop pass and must be copyable,
    // which std::promise is not.
    auto done = std::make_shared<std::promise<Reply>>();
    replies.push_back(done->get_future());
    dispatcher_.dispatch({"save_text_file",
                          {{"suggestedName", "a.txt"}, {"contents", "x"}},
                          [done](Reply reply) { done->set_value(std::move(reply)); }});
  }
  std::promise<void> other;
  runtime_.spawn([&other] { other.set_value(); });
  other.get_future().get();  // the one worker is free while four dialogs are open

  while (app_.held_ui_work_count() < replies.size()) std::this_thread::yield();
  // The wait above lets all four dialogs be queued before this single release; one arriving later
  // would stay held and its reply would never come.
  app_.run_held_ui_work();
  // Each dialog closes without a chosen path, so each reply is a null success.
  for (auto& reply : replies) EXPECT_TRUE(reply.get().value.is_null());
}

}  // namespace
}  // namespace talmo::commands
