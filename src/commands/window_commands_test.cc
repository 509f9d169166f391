#include "commands/window_commands.h"

#include <gtest/gtest.h>

#include "testing/fake_app_handle.h"
#include "testing/fake_window.h"

namespace talmo::commands {
namespace {

using testing::FakeAppHandle;
using testing::FakeWindow;

TEST(OpenSettingsWindow, ShowsFocusesAndBroadcastsTheAction) {
  for (const auto& [action, expected] :
       std::vector<std::pair<std::optional<std::string>, std::string>>{
           {std::nullopt, "vocab"}, {"import_csv", "import_csv"}, {"other", "other"}}) {
    SCOPED_TRACE(expected);
    FakeAppHandle app;
    auto settings = std::make_shared<FakeWindow>();
    app.add_window("settings", settings);
    ASSERT_TRUE(open_settings_window(app, action).ok());
    EXPECT_EQ(settings->calls, (std::vector<std::string>{"show", "set_focus"}));
    ASSERT_EQ(app.events().size(), 1u);
    EXPECT_EQ(app.events()[0].first, "settings://open-vocab");
    EXPECT_EQ(app.events()[0].second.dump(), Json({{"action", expected}}).dump());
  }
}

TEST(OpenSettingsWindow, FailsWithoutWindowOrWhenRefused) {
  FakeAppHandle app;
  EXPECT_EQ(open_settings_window(app, std::nullopt).error().message(),
            "Window not found: settings");
  auto settings = std::make_shared<FakeWindow>();
  settings->refuse = true;
  app.add_window("settings", settings);
  EXPECT_EQ(open_settings_window(app, std::nullopt).error().code(), "WindowError");
  EXPECT_TRUE(app.events().empty());
}

TEST(SetCursorPassthrough, SwitchesTheOverlayAndIgnoresAMissingOne) {
  FakeAppHandle app;
  EXPECT_TRUE(set_cursor_passthrough(app, true).ok());
  auto overlay = std::make_shared<FakeWindow>();
  app.add_window("overlay", overlay);
  ASSERT_TRUE(set_cursor_passthrough(app, false).ok());
  ASSERT_TRUE(set_cursor_passthrough(app, true).ok());
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"ignore_cursor:off", "ignore_cursor:on"}));
  overlay->refuse = true;
  EXPECT_EQ(set_cursor_passthrough(app, true).error().message(), "Window error: refused");
}

TEST(SetOverlayView, PassesTheRectangleOnAndRefusesEmptySides) {
  FakeAppHandle app;
  EXPECT_TRUE(set_overlay_view(app, {0, 0, 10, 10}).ok());
  auto overlay = std::make_shared<FakeWindow>();
  app.add_window("overlay", overlay);
  ASSERT_TRUE(set_overlay_view(app, {-40, 700, 440, 384}).ok());
  for (const host::ContentRect& empty :
       {host::ContentRect{0, 0, 0, 10}, host::ContentRect{0, 0, 10, -1}}) {
    EXPECT_EQ(set_overlay_view(app, empty).error().code(), "InvalidInput");
  }
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"content:-40,700,440x384"}));
  overlay->refuse = true;
  EXPECT_EQ(set_overlay_view(app, {0, 0, 10, 10}).error().message(), "Window error: refused");
}

}  // namespace
}  // namespace talmo::commands
