/*
 * Checks the filter, the log folder and file names, the file writer, and the whole way from
 * `logger()` to the bytes on disk. The tests that read log files back do so after an inner scope
 * has closed, because destroying the writer or the guard there is what gets the queued lines
 * written. Loggers live in a process-wide registry and outlast the test that made them, so each
 * install_logging call configures them anew.
 */
#include "logging/logging.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "logging/file_writer.h"
#include "logging/filter.h"
#include "logging/log_file.h"
#include "testing/temp_dir.h"
#include "time/format.h"

namespace talmo::logging {
namespace {

using spdlog::level::level_enum;

TEST(LogFilter, ChoosesTheLevelByLongestTargetPrefix) {
  struct Row {
    const char* filter;
    const char* target;
    level_enum expected;
  };
  // The prefix "talmo" covers "talmo_lib" as plain text, while "qt.webengine" matches nothing and
  // is off. The row with "debug, talmo_lib=error" also covers the space after a comma and a named
  // prefix beating the bare level. In the last row "DEBUG" parses, but "TALMO" does not match
  // "talmo".
  const Row rows[] = {
      {"talmo=info", "talmo_lib::db", level_enum::info},
      {"talmo=info", "talmo_lib", level_enum::info},
      {"talmo=info", "qt.webengine", level_enum::off},
      {"talmo=info,talmo_lib::sync=trace", "talmo_lib::sync::trigger", level_enum::trace},
      {"talmo=info,talmo_lib::sync=trace", "talmo_lib::db", level_enum::info},
      {"warn", "anything", level_enum::warn},
      {"debug, talmo_lib=error", "talmo_lib::x", level_enum::err},
      {"TALMO=DEBUG", "talmo", level_enum::off},  // targets are case-sensitive
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.filter) + " / " + row.target);
    const auto filter = LogFilter::parse(row.filter);
    ASSERT_TRUE(filter.has_value());
    EXPECT_EQ(filter->level_for(row.target), row.expected);
  }
}

TEST(LogFilter, FallsBackToTheDefaultWhenTheVariableIsUnsetOrInvalid) {
  // Each text fails for its own reason: nothing at all, an unknown level, an empty target, empty
  // items after the commas, and a space inside a target.
  for (const char* value :
       {static_cast<const char*>(nullptr), "", "talmo=loud", "=info", "talmo=info,,", "a b=info"}) {
    SCOPED_TRACE(value == nullptr ? "(unset)" : value);
    // The null test must come first, since a string_view cannot be built from a null pointer.
    EXPECT_FALSE(value != nullptr && LogFilter::parse(value).has_value());
    const LogFilter filter = LogFilter::from_variable(value);
    EXPECT_EQ(filter.level_for("talmo_lib::setup"), level_enum::info);
    EXPECT_EQ(filter.level_for("qt"), level_enum::off);
  }
}

TEST(LogFile, FolderAndDailyName) {
  EXPECT_FALSE(log_folder(nullptr, "app.talmo.desktop").has_value());
  EXPECT_FALSE(log_folder("", "app.talmo.desktop").has_value());
  EXPECT_FALSE(log_folder("relative/home", "app.talmo.desktop").has_value());
  EXPECT_EQ(log_folder("/home/u", "app.talmo.desktop")->string(),
            "/home/u/Library/Application Support/app.talmo.desktop/logs");
  // The two instants are one millisecond apart, on either side of midnight UTC, so a name built
  // from local time would fail in most time zones.
  EXPECT_EQ(log_file_name(from_unix_millis(1741391999999)), "talmo.log.2025-03-07");
  EXPECT_EQ(log_file_name(from_unix_millis(1741392000000)), "talmo.log.2025-03-08");
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(FileWriter, AppendsToTheFileOfEachLinesDay) {
  testing::TempDir dir;
  // The temporary stream closes at the end of this statement, so its bytes are on disk before the
  // writer opens the file.
  std::ofstream(dir.path() / "talmo.log.2025-03-07") << "earlier\n";
  {
    FileWriter writer(dir.path());
    // One second before midnight UTC, and the next line one second after it: the file follows the
    // time passed with the line, not the time of writing.
    EXPECT_TRUE(writer.push(from_unix_millis(1741391999000), "late\n"));
    EXPECT_TRUE(writer.push(from_unix_millis(1741392001000), "next day\n"));
  }
  EXPECT_EQ(read_file(dir.path() / "talmo.log.2025-03-07"), "earlier\nlate\n");
  EXPECT_EQ(read_file(dir.path() / "talmo.log.2025-03-08"), "next day\n");
}

TEST(FileWriter, StartsTheDaysFileAgainWhenItWouldPassTheSizeBound) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "talmo.log.2025-03-07") << "earlier\n";  // 8 bytes already there
  {
    FileWriter writer(dir.path(), kMaxPendingLines, 20);
    // Each line is 9 bytes. 8 + 9 = 17 fits in 20, but a second line would make 26, so "two"
    // starts the file again; "three" brings it to 18, and "four" would make 27.
    for (const char* line : {"one-----\n", "two-----\n", "three---\n", "four----\n"})
      writer.push(from_unix_millis(1741348800000), line);  // midday: the same date everywhere
  }
  // "two" and "four" would each have passed 20 bytes: each started the file again, the second
  // time replacing the part kept the first time.
  EXPECT_EQ(read_file(dir.path() / "talmo.log.2025-03-07.1"), "two-----\nthree---\n");
  EXPECT_EQ(read_file(dir.path() / "talmo.log.2025-03-07"), "four----\n");
}

TEST(FileWriter, DropsLinesThatFindTheQueueFull) {
  testing::TempDir dir;
  // With room for no pending lines the queue is full from the start, so the result does not depend
  // on how fast the writer thread runs.
  FileWriter writer(dir.path(), 0);
  EXPECT_FALSE(writer.push(from_unix_millis(0), "lost\n"));
}

TEST(Logging, FileLinesCarryTargetLevelAndNoColourCodes) {
  testing::TempDir dir;
  // Neither level of this folder exists yet, so installation has to create both.
  const auto folder = dir.path() / "Library" / "logs";
  {
    LoggingOptions options;
    options.file_folder = folder;
    LoggingGuard guard = install_logging(options);
    ASSERT_TRUE(guard.has_file());
    // The options keep the default filter "talmo=info": this line passes, the debug line is below
    // the level, and "qt.core" matches no prefix.
    logger("talmo_lib::probe")->info("[PROBE] hello");
    logger("talmo_lib::probe")->debug("hidden");
    logger("qt.core")->error("dropped");
  }
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  // The lines name accounts: only this user may read them.
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
  std::string content;
  // Every file is read, because a run that crosses midnight UTC may leave two.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(entry.path().filename().string().rfind("talmo.log.", 0), 0u);
    EXPECT_EQ(entry.status().permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    content += read_file(entry.path());
  }
  EXPECT_NE(content.find(" info talmo_lib::probe: [PROBE] hello\n"), std::string::npos) << content;
  EXPECT_EQ(content.find("hidden"), std::string::npos);
  EXPECT_EQ(content.find("dropped"), std::string::npos);
  // Colour is on by default in the options, so this shows that the console's escape codes stay out
  // of the file.
  EXPECT_EQ(content.find('\x1b'), std::string::npos);
}

// Whatever a message holds from outside (an e-mail, a server's reply, a page's address), its
// record is one line of the file, bounded.
TEST(Logging, EveryRecordIsOneEscapedBoundedLine) {
  testing::TempDir dir;
  {
    LoggingOptions options;
    options.file_folder = dir.path();
    LoggingGuard guard = install_logging(options);
    // The argument packs a line feed followed by a forged record, a terminal colour sequence, the
    // line breaks U+0085 and U+2028, and a byte that is not valid UTF-8.
    logger("talmo_lib::commands::auth")
        ->info("login: signing in {}",
               "a@b.c\n2026-01-01T00:00:00.000000Z error talmo_lib: FORGED"
               "\x1b[31m\xc2\x85\xe2\x80\xa8\xff");
    logger("talmo_lib::webview")->warn("refused navigation to {}", std::string(100'000, 'u'));
  }
  std::string content;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    content += read_file(entry.path());
  std::vector<std::string> lines;
  // The string is appended before each read, so the read that fails at the end leaves one empty
  // entry to remove.
  for (std::istringstream in(content); std::getline(in, lines.emplace_back());) {
  }
  lines.pop_back();  // after the last line break
  ASSERT_EQ(lines.size(), 2u) << content;
  EXPECT_NE(lines[0].find("signing in a@b.c\\n2026-01-01T00:00:00.000000Z error talmo_lib: FORGED"
                          "\\u{001B}[31m\\u{0085}\\u{2028}\uFFFD"),
            std::string::npos)
      << lines[0];
  // The message is cut at 16 * 1024 = 16,384 bytes; the rest of the allowance is for the time,
  // level, target and cut mark.
  EXPECT_LT(lines[1].size(), 17'000u);
  EXPECT_TRUE(lines[1].ends_with("u\u2026[cut]")) << lines[1].substr(lines[1].size() - 40);
}

}  // namespace
}  // namespace talmo::logging
