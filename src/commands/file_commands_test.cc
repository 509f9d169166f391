#include "commands/file_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/fake_app_handle.h"
#include "testing/temp_dir.h"

namespace talmo::commands {
namespace {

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

TEST(SaveFile, WritesTheChosenLocationOrNothingWhenCancelled) {
  testing::TempDir dir;
  testing::FakeAppHandle app;
  EXPECT_EQ(*save_file(app, "talmo-share.png", "abc"), std::nullopt);

  const auto target = dir.path() / "out.png";
  std::ofstream(target) << "older and longer content";
  app.answer_save_dialog(target);
  const auto saved = save_file(app, "talmo-share.png", std::string_view("\x89PNG\0x", 6));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(**saved, target.string());
  std::ifstream in(target, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), std::string("\x89PNG\0x", 6));
  EXPECT_EQ(app.dialogs().back(), "talmo-share.png|PNG|png");
}

TEST(SaveFile, UnwritableLocationIsAnIoError) {
  testing::TempDir dir;
  testing::FakeAppHandle app;
  app.answer_save_dialog(dir.path() / "missing-folder" / "x.txt");
  const auto saved = save_file(app, "x.txt", "x");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().message(), "IO error: No such file or directory (os error 2)");
}

}  // namespace
}  // namespace talmo::commands
