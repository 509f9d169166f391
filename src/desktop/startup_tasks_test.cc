/*
 * Runs the bodies of the start-up tasks directly, with no runtime or timers, against a migrated
 * database, a fake app handle and captured log lines. The restore tests rely on the pet row that
 * the migrations leave in place, which one test moves and another deletes. Results are read from
 * the events the fake recorded or from the log text.
 */
#include "desktop/startup_tasks.h"

#include <gtest/gtest.h>

#include "desktop/geometry_cache.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_window.h"
#include "testing/log_capture.h"
#include "testing/migrated_db.h"

namespace talmo::desktop {
namespace {

// Moves the row with id 1; were it absent, the UPDATE would succeed and change nothing. A failed
// ASSERT leaves only this helper, not the calling test.
void save_position(testing::MigratedDb& db, std::int64_t x, std::int64_t y) {
  auto connection = db.connection();
  auto statement =
      connection->prepare("UPDATE pet_state SET position_x = ?1, position_y = ?2 WHERE id = 1");
  ASSERT_TRUE(statement.ok());
  ASSERT_TRUE(statement->bind_all(x, y).ok());
  ASSERT_TRUE(statement->step().ok());
}

TEST(RestorePetPosition, BroadcastsOnlyPositionsOnTheDesktop) {
  init_desktop_geometry();  // the default 1920 x 1080 box
  struct Row {
    std::int64_t x, y;
    bool sent;
  };
  // The box includes its left and top edges but not its right and bottom ones: x = 1920 and y =
  // 1080 are already outside.
  for (const Row row : {Row{100, 100, true}, Row{0, 0, true}, Row{1920, 500, false},
                        Row{-5, 10, false}, Row{10, 1080, false}}) {
    SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
    testing::MigratedDb db;
    save_position(db, row.x, row.y);
    testing::FakeAppHandle app;
    restore_pet_position(app, db.pool());
    ASSERT_EQ(app.events().size(), row.sent ? 1u : 0u);
    if (row.sent) {
      EXPECT_EQ(app.events()[0].first, "pet://position-restore");
      EXPECT_EQ(app.events()[0].second.dump(), Json({{"x", row.x}, {"y", row.y}}).dump());
    }
  }
}

TEST(RestorePetPosition, WarnsWithoutThePetRow) {
  testing::MigratedDb db;
  auto connection = db.connection();
  ASSERT_TRUE(connection->execute("DELETE FROM pet_state").ok());
  testing::LogCapture log("talmo_lib");
  testing::FakeAppHandle app;
  restore_pet_position(app, db.pool());
  EXPECT_TRUE(app.events().empty());
  EXPECT_NE(log.lines().find("No pet_state row \u2014 position not restored"), std::string::npos);
}

TEST(WindowProbe, ReportsZeroAndFalseForMissingWindows) {
  testing::LogCapture log("talmo_lib");
  testing::FakeAppHandle app;
  // The overlay is added between the two probes, so this first line shows the values for no
  // window; settings stays missing in both.
  log_window_probe(app, 3000);
  auto overlay = std::make_shared<testing::FakeWindow>();
  overlay->visible = true;
  app.add_window("overlay", overlay);
  log_window_probe(app, 1000);
  EXPECT_NE(
      log.lines().find("[PROBE] T+3000ms: monitors=0 overlay_visible=false settings_visible=false"),
      std::string::npos);
  EXPECT_NE(
      log.lines().find("[PROBE] T+1000ms: monitors=1 overlay_visible=true settings_visible=false"),
      std::string::npos);
}

}  // namespace
}  // namespace talmo::desktop
