#include "commands/window_changes.h"

#include <gtest/gtest.h>

#include "testing/fake_app_handle.h"
#include "testing/fake_task_timer.h"

namespace talmo::commands {
namespace {

class WindowChangesTest : public ::testing::Test {
 protected:
  WindowChangesTest()
      : timer_(std::make_shared<testing::FakeTaskTimer>()),
        changes_(WindowChanges::create(app_, timer_)) {
    app_.hold_ui_work();
  }

  // A change that notes itself as applied and answers its name; its reply is noted under `caller`.
  void submit(const std::string& window, const std::string& kind, const std::string& name,
              const std::string& caller) {
    changes_->submit(
        window, kind,
        [this, name] {
          applied_.push_back(name);
          return Reply::success(name);
        },
        [this, caller](Reply reply) {
          replies_.push_back(caller + " <- " + reply.value.get<std::string>());
        });
  }

  // Runs the UI thread's queue until it is empty.
  void run_ui_thread() {
    while (app_.held_ui_work_count() > 0) {
      app_.run_held_ui_work();
      app_.hold_ui_work();
    }
  }

  testing::FakeAppHandle app_;
  std::shared_ptr<testing::FakeTaskTimer> timer_;
  std::shared_ptr<WindowChanges> changes_;
  std::vector<std::string> applied_;
  std::vector<std::string> replies_;
};

TEST_F(WindowChangesTest, TheLastCallOfEachKindPerWindowWinsInTheOrderOfTheLastCalls) {
  submit("overlay", "set_native_pet", "pet 1", "a");
  submit("overlay", "set_overlay_view", "view 1", "b");
  submit("settings", "set_overlay_view", "settings view", "c");
  submit("overlay", "set_native_pet", "pet 2", "d");
  submit("overlay", "set_overlay_view", "view 2", "e");
  submit("overlay", "set_cursor_passthrough", "through", "f");
  EXPECT_EQ(app_.held_ui_work_count(), 1u);
  EXPECT_TRUE(applied_.empty());

  run_ui_thread();
  EXPECT_EQ(applied_, (std::vector<std::string>{"settings view", "pet 2", "view 2", "through"}));
  // A replaced call is answered with what replaced it, once, as every other.
  EXPECT_EQ(replies_, (std::vector<std::string>{"c <- settings view", "a <- pet 2", "d <- pet 2",
                                                "b <- view 2", "e <- view 2", "f <- through"}));
}

TEST_F(WindowChangesTest, ChangesAfterAnApplicationWaitOneFrameFromItsEnd) {
  submit("overlay", "set_native_pet", "pet 1", "a");
  run_ui_thread();
  ASSERT_EQ(applied_, std::vector<std::string>{"pet 1"});

  // Within the frame nothing reaches the UI thread; the calls of the frame coalesce.
  submit("overlay", "set_native_pet", "pet 2", "b");
  submit("overlay", "set_native_pet", "pet 3", "c");
  timer_->advance(kWindowChangeFrame - std::chrono::milliseconds(1));
  EXPECT_EQ(app_.held_ui_work_count(), 0u);
  timer_->advance(std::chrono::milliseconds(1));
  run_ui_thread();
  EXPECT_EQ(applied_, (std::vector<std::string>{"pet 1", "pet 3"}));
  EXPECT_EQ(replies_, (std::vector<std::string>{"a <- pet 1", "b <- pet 3", "c <- pet 3"}));

  // After a quiet frame a change goes to the UI thread at once.
  timer_->advance(kWindowChangeFrame);
  submit("overlay", "set_native_pet", "pet 4", "d");
  EXPECT_EQ(app_.held_ui_work_count(), 1u);
}

TEST_F(WindowChangesTest, NothingWaitingRunsOnceTheQueueIsGone) {
  submit("overlay", "set_native_pet", "pet 1", "a");
  changes_.reset();
  run_ui_thread();
  EXPECT_TRUE(applied_.empty());
}

}  // namespace
}  // namespace talmo::commands
