/*
 * Tests the autostart entry at three levels: the choice of its path, the text written and
 * understood, and the file operations in a temporary folder. The first two are tables over pure
 * functions. The file tests go through AutostartEntry and compare its answers with what is really
 * on disk, including failures provoked by putting a file where a folder belongs and a folder where
 * the file belongs.
 */
#include "autostart/autostart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "autostart/desktop_entry.h"
#include "files/read_file.h"
#include "testing/temp_dir.h"

namespace talmo::autostart {
namespace {

namespace fs = std::filesystem;

TEST(AutostartEntryPath, PrefersXdgConfigHomeThenHome) {
  struct Row {
    const char* name;
    const char* xdg_config_home;
    const char* home;
    const char* expected;  // null: an Autostart error
  };
  // The identifier itself ends in ".desktop", hence the doubled ending of the file name. In the
  // last row HOME is empty, which is not an absolute path and so counts as missing.
  const Row rows[] = {
      {"XDG_CONFIG_HOME", "/x/config", "/home/u", "/x/config/autostart/app.talmo.desktop.desktop"},
      {"HOME", nullptr, "/home/u", "/home/u/.config/autostart/app.talmo.desktop.desktop"},
      {"relative XDG_CONFIG_HOME is ignored", "config", "/home/u",
       "/home/u/.config/autostart/app.talmo.desktop.desktop"},
      {"neither", nullptr, "", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto path = autostart_entry_path(row.xdg_config_home, row.home, "app.talmo.desktop");
    if (row.expected == nullptr) {
      ASSERT_FALSE(path.ok());
      EXPECT_EQ(path.error().code(), "AutostartError");
    } else {
      ASSERT_TRUE(path.ok());
      EXPECT_EQ(path->string(), row.expected);
    }
  }
}

TEST(DesktopEntry, QuotesTheExecutableAsOneArgument) {
  struct Row {
    const char* name;
    const char* path;
    const char* exec;
  };
  // Quoting runs first and value escaping second, so one backslash becomes two and then four. A
  // dollar sign gains one backslash that is then doubled, while a line break is touched only by
  // the second step and ends as a single backslash and n.
  const Row rows[] = {
      {"plain", "/opt/talmo/talmo", R"("/opt/talmo/talmo")"},
      {"blank", "/home/u/My Apps/talmo", R"("/home/u/My Apps/talmo")"},
      {"quote, backtick and dollar", "/a\"b`c$d", R"("/a\\"b\\`c\\$d")"},
      {"backslash takes four", "/a\\b", R"("/a\\\\b")"},
      {"percent is doubled", "/100%/talmo", R"("/100%%/talmo")"},
      {"line break", "/a\nb", R"("/a\nb")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(quote_exec_argument(row.path), row.exec);
  }
  EXPECT_EQ(autostart_desktop_entry("Talmo", "/opt/talmo/talmo"),
            "[Desktop Entry]\nType=Application\nName=Talmo\nExec=\"/opt/talmo/talmo\"\n"
            "X-GNOME-Autostart-enabled=true\n");
}

TEST(DesktopEntry, TellsWhetherTheDesktopSwitchedItOff) {
  struct Row {
    const char* name;
    const char* content;
    bool enabled;
  };
  // Beyond the two switches, the rows cover carriage returns, blanks around the equals sign, a
  // last line without a line break, a commented key and a key in another group. Without a switch
  // in the main group the entry counts as enabled, even when empty.
  const Row rows[] = {
      {"our own entry", "[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=true\n", true},
      {"hidden", "[Desktop Entry]\nExec=x\nHidden=true\n", false},
      {"GNOME switch off", "[Desktop Entry]\r\nX-GNOME-Autostart-enabled = false\r\n", false},
      {"hidden false", "[Desktop Entry]\nHidden=false", true},
      {"commented out", "[Desktop Entry]\n# Hidden=true\n", true},
      {"another group", "[Desktop Entry]\nExec=x\n[Desktop Action off]\nHidden=true\n", true},
      {"empty file", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(desktop_entry_enabled(row.content), row.enabled);
  }
}

class AutostartEntryTest : public ::testing::Test {
 protected:
  AutostartEntry entry_at(const fs::path& path) const {
    return AutostartEntry(path, "Talmo", "/opt/talmo/talmo");
  }
  bool enabled(const AutostartEntry& entry) const {
    const Result<bool> answer = entry.is_enabled();
    // The error is read only when the expectation fails, so a successful answer is never asked for
    // one.
    EXPECT_TRUE(answer.ok()) << answer.error().message();
    return answer.ok() && *answer;
  }

  testing::TempDir dir_;
  // Built from dir_, which must stay declared above it because members are initialized in that
  // order. The folders in between do not exist yet, so enabling has to create them.
  const fs::path path_ = dir_.path() / "config" / "autostart" / "app.talmo.desktop.desktop";
};

TEST_F(AutostartEntryTest, OnOffOn) {
  const AutostartEntry entry = entry_at(path_);
  // Neither the file nor its folder exists yet, and this must read as off without an error.
  EXPECT_FALSE(enabled(entry));

  ASSERT_TRUE(entry.enable());
  EXPECT_TRUE(enabled(entry));
  EXPECT_EQ(**files::read_file_if_exists(path_),
            autostart_desktop_entry("Talmo", "/opt/talmo/talmo"));
  ASSERT_TRUE(entry.enable());  // twice in a row

  ASSERT_TRUE(entry.disable());
  EXPECT_FALSE(enabled(entry));
  EXPECT_FALSE(fs::exists(path_));

  ASSERT_TRUE(entry.enable());
  EXPECT_TRUE(enabled(entry));
  // Exactly one file in the folder shows that repeated replacement leaves no temporary file beside
  // the entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(path_.parent_path()), fs::directory_iterator()),
            1);
}

TEST_F(AutostartEntryTest, EnablingSwitchesOnAnEntryTheDesktopSwitchedOff) {
  fs::create_directories(path_.parent_path());
  // This is the state a desktop's settings leave behind: the entry is still there but switched
  // off. Enabling must replace the text, since the mere presence of the file is not enough.
  std::ofstream(path_) << "[Desktop Entry]\nExec=\"/opt/talmo/talmo\"\n"
                          "X-GNOME-Autostart-enabled=false\n";
  const AutostartEntry entry = entry_at(path_);
  EXPECT_FALSE(enabled(entry));
  ASSERT_TRUE(entry.enable());
  EXPECT_TRUE(enabled(entry));
}

TEST_F(AutostartEntryTest, DisablingAMissingEntryFails) {
  const Status disabled = entry_at(path_).disable();
  ASSERT_FALSE(disabled.ok());
  // The text comes straight from the standard error code, so it has no "(os error …)" ending,
  // unlike errors passed on from the files layer.
  EXPECT_EQ(disabled.error().to_json().dump(),
            R"({"code":"AutostartError","message":"Autostart error: No such file or directory"})");
}

TEST_F(AutostartEntryTest, UnwritableFolderFailsAndWritesNothing) {
  // A file where the folder should be stops root as well as a user.
  fs::create_directories(path_.parent_path().parent_path());
  // The path config/autostart is now a regular file, so creating the folder fails before any write
  // is tried.
  std::ofstream(path_.parent_path()) << "not a folder";
  const AutostartEntry entry = entry_at(path_);

  const Status enabled_now = entry.enable();
  ASSERT_FALSE(enabled_now.ok());
  EXPECT_EQ(enabled_now.error().code(), "AutostartError");
  // Reading below a regular file must count as a missing entry, because the helper also expects
  // the call to succeed.
  EXPECT_FALSE(enabled(entry));
  EXPECT_TRUE(fs::is_regular_file(path_.parent_path()));
}

TEST_F(AutostartEntryTest, UnreadableEntryIsAnError) {
  // Creating a folder inside path_ makes path_ itself a folder. It exists but cannot be read as a
  // file, which must be an error and not a plain "off".
  fs::create_directories(path_ / "in-the-way");
  const Result<bool> answer = entry_at(path_).is_enabled();
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error().message(), "Autostart error: Is a directory (os error 21)");
}

}  // namespace
}  // namespace talmo::autostart
