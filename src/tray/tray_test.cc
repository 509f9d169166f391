/*
 * Tests the tray's menu table and label choices, then the pause toggle with callbacks that stand
 * in for the stored flag. The toggle tests cover both sides of its contract: concurrent calls must
 * run one after the other, and a failure must end in exactly one expected log line.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "testing/log_capture.h"
#include "tray/pause_toggle.h"
#include "tray/tray_menu.h"

namespace talmo::tray {
namespace {

TEST(TrayMenu, EntriesInOrderWithTheRunningPetsPauseLabel) {
  ASSERT_EQ(kTrayMenu.size(), 4u);
  EXPECT_EQ(kTrayMenu[0].id, "open_settings");
  EXPECT_EQ(kTrayMenu[0].text, "Open Settings");
  EXPECT_EQ(kTrayMenu[1].id, "toggle_pause");
  EXPECT_EQ(kTrayMenu[1].text, "Tạm dừng pet");
  EXPECT_TRUE(kTrayMenu[2].is_separator());
  EXPECT_EQ(kTrayMenu[3].id, "quit");
  EXPECT_EQ(kTrayMenu[3].text, "Quit");
}

TEST(TrayMenu, PauseLabelSaysWhatAClickWillDo) {
  EXPECT_EQ(pause_item_label(false), "Tạm dừng pet");
  EXPECT_EQ(pause_item_label(true), "Tiếp tục pet");

  struct Row {
    const char* name;
    Result<bool> stored;
    std::optional<std::string_view> label;
  };
  const Row rows[] = {
      {"paused at start", true, "Tiếp tục pet"},
      {"running at start", false, std::nullopt},
      {"flag unreadable", AppError::database("locked"), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(restored_pause_label(row.stored), row.label);
  }
}

TEST(TrayMenu, ItemIdsChooseTheAction) {
  EXPECT_EQ(tray_action("open_settings"), TrayAction::kOpenSettings);
  EXPECT_EQ(tray_action("toggle_pause"), TrayAction::kTogglePause);
  EXPECT_EQ(tray_action("quit"), TrayAction::kQuit);
  // Ids are matched exactly, case included; "Quit" is the item's text, not its id.
  EXPECT_EQ(tray_action("Quit"), TrayAction::kNone);
  // The separator's id is empty, so it leads to no action.
  EXPECT_EQ(tray_action(""), TrayAction::kNone);
}

TEST(PauseToggle, ConcurrentClicksEachFlipTheFlagOnce) {
  bool paused = false;  // the stored flag
  // Counts toggles between their read and their change. The read callback adds one and the change
  // callback takes it off, so a read that finds it above zero has caught two toggles overlapping.
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::vector<bool> requested;
  PauseToggle toggle(
      [&]() -> Result<bool> {
        if (running.fetch_add(1) != 0) overlapped = true;
        std::this_thread::yield();  // widen the window between read and change
        return paused;
      },
      [&](bool wanted) -> Status {
        // The vector and the flag are not atomic: they rely on the toggle's lock while the threads
        // run, and are checked only after all have been joined.
        requested.push_back(wanted);
        paused = wanted;
        running.fetch_sub(1);
        return {};
      });

  std::vector<std::thread> clicks;
  for (int i = 0; i < 8; ++i) clicks.emplace_back([&] { toggle.toggle(); });
  for (std::thread& click : clicks) click.join();

  EXPECT_FALSE(overlapped);
  EXPECT_FALSE(paused);  // an even number of toggles
  // Starting from false, eight serialised clicks must alternate, beginning with true. Two clicks
  // that read the same flag would leave two equal neighbours.
  EXPECT_EQ(requested, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

TEST(PauseToggle, FailuresAreLoggedAndChangeNothing) {
  struct Row {
    const char* name;
    Result<bool> read;
    Status change;
    // How often the change callback must run: 0 when the read fails, 1 when the change itself is
    // refused, since it was still asked for.
    int expected_changes;
    const char* log;
  };
  const Row rows[] = {
      {"database unavailable", AppError::database("unable to open database file"), Status(), 0,
       "error talmo_lib: tray pause read: Database error: unable to open database file\n"},
      {"change refused", true, AppError::pet_not_found(), 1,
       "error talmo_lib: tray pause toggle: Pet not found \u2014 database may be "
       "uninitialized\n"},
      {"success logs nothing", true, Status(), 1, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::LogCapture capture("talmo_lib");
    int changes = 0;
    PauseToggle toggle([&] { return row.read; },
                       [&](bool wanted) {
                         // Each row that gets this far has read true, so the opposite is asked
                         // for.
                         EXPECT_FALSE(wanted);
                         ++changes;
                         return row.change;
                       });
    toggle.toggle();
    EXPECT_EQ(changes, row.expected_changes);
    EXPECT_EQ(capture.lines(), row.log);
  }
}

}  // namespace
}  // namespace talmo::tray
