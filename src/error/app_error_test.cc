#include "error/app_error.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include <vector>

#include "error/result.h"

namespace talmo {
namespace {

struct Row {
  AppError error;
  std::string_view code;
  std::string_view message;
};

// One row per kind, in declaration order: the order itself is checked below.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {AppError::database("disk I/O error"), "DatabaseError", "Database error: disk I/O error"},
      {AppError::migration("checksum"), "MigrationError", "Database migration error: checksum"},
      {AppError::window("gone"), "WindowError", "Window error: gone"},
      {AppError::pet_not_found(), "PetNotFound",
       "Pet not found \u2014 database may be uninitialized"},
      {AppError::window_not_found("settings"), "WindowNotFound", "Window not found: settings"},
      {AppError::monitor_not_found("overlay"), "MonitorNotFound",
       "Monitor not found for window: overlay"},
      {AppError::card_not_found(-42), "CardNotFound", "Card not found: -42"},
      {AppError::invalid_rating(7), "InvalidRating", "Invalid rating: expected 1-4, got 7"},
      {AppError::session_not_found("abc"), "SessionNotFound", "Feeding session not found: abc"},
      {AppError::session_expired(), "SessionExpired", "Feeding session has expired"},
      {AppError::session_item_not_found(9), "SessionItemNotFound",
       "Feeding session item not found: 9"},
      {AppError::session_item_unavailable(), "SessionItemUnavailable",
       "Feeding session item is not available anymore"},
      {AppError::invalid_session_state("done"), "InvalidSessionState",
       "Invalid feeding session state: done"},
      {AppError::io("No such file or directory (os error 2)"), "IoError",
       "IO error: No such file or directory (os error 2)"},
      {AppError::autostart("denied"), "AutostartError", "Autostart error: denied"},
      {AppError::csv("bad quote"), "CsvError", "CSV import error: bad quote"},
      {AppError::csv_too_large(2097152, 3000000), "CsvTooLarge",
       "CSV import is too large: maximum 2097152 bytes, got 3000000 bytes"},
      {AppError::xlsx("broken"), "XlsxError", "Excel import error: broken"},
      {AppError::invalid_input("empty word"), "InvalidInput", "invalid input: empty word"},
      {AppError::duplicate_word("cat"), "DuplicateWord", "duplicate word: cat"},
      {AppError::update_error("feed"), "UpdateError", "Update error: feed"},
      {AppError::share_link("404"), "ShareLink", "Share link error: 404"},
      {AppError::auth("invalid_credentials"), "Auth", "invalid_credentials"},
      {AppError::network("network"), "Network", "network"},
      {AppError::session_item_stale(12), "SessionItemStale",
       "Feeding session item asks about texts its card no longer has: 12"},
  };
  return table;
}

TEST(AppError, EveryKindHasItsCodeAndMessageInDeclarationOrder) {
  ASSERT_EQ(rows().size(), static_cast<size_t>(kErrorKindCount));
  for (size_t i = 0; i < rows().size(); ++i) {
    const Row& row = rows()[i];
    SCOPED_TRACE(row.code);
    EXPECT_EQ(static_cast<size_t>(row.error.kind()), i);
    EXPECT_EQ(row.error.code(), row.code);
    EXPECT_EQ(row.error.message(), row.message);
    EXPECT_EQ(row.error.to_json().dump(),
              nlohmann::ordered_json({{"code", row.code}, {"message", row.message}}).dump());
  }
}

TEST(AppError, PetNotFoundMessageIs47BytesWithEmDash) {
  EXPECT_EQ(AppError::pet_not_found().message().size(), 47u);
}

TEST(AppError, InvalidRatingZeroAndJsonFieldOrder) {
  EXPECT_EQ(AppError::invalid_rating(0).message(), "Invalid rating: expected 1-4, got 0");
  EXPECT_EQ(AppError::card_not_found(42).to_json().dump(),
            R"({"code":"CardNotFound","message":"Card not found: 42"})");
}

TEST(AppError, OnlyWrappingKindsReportACause) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.code);
    const bool wraps = row.code == "DatabaseError" || row.code == "MigrationError" ||
                       row.code == "WindowError" || row.code == "IoError" ||
                       row.code == "AutostartError" || row.code == "CsvError";
    EXPECT_EQ(!row.error.cause().empty(), wraps);
  }
}

TEST(AppError, DebugFormNamesKindAndPayload) {
  EXPECT_EQ(AppError::card_not_found(3).debug(), "CardNotFound(3)");
  EXPECT_EQ(AppError::session_expired().debug(), "SessionExpired");
  EXPECT_EQ(AppError::csv_too_large(1, 2).debug(), "CsvTooLarge { max_bytes: 1, actual_bytes: 2 }");
}

TEST(AppError, AFullDiskCrossesAsDiskFullWhicheverKindCarriesIt) {
  const struct {
    AppError error;
    std::string_view code;
  } cases[] = {
      {AppError::database("database or disk is full", {.sqlite = SQLITE_FULL}), "DiskFull"},
      {AppError::database("disk I/O error", {.sqlite = SQLITE_IOERR_WRITE, .system = ENOSPC}),
       "DiskFull"},
      {AppError::database("disk I/O error", {.sqlite = SQLITE_IOERR_SHMSIZE, .system = EDQUOT}),
       "DiskFull"},
      {AppError::migration("while executing migration 3", {.sqlite = SQLITE_FULL}), "DiskFull"},
      {AppError::io(std::make_error_code(std::errc::no_space_on_device)), "DiskFull"},
      {AppError::database("disk I/O error", {.sqlite = SQLITE_IOERR_WRITE, .system = EIO}),
       "DatabaseError"},
      {AppError::database("database is locked", {.sqlite = SQLITE_BUSY, .system = ENOSPC}),
       "DatabaseError"},
      {AppError::io(std::make_error_code(std::errc::permission_denied)), "IoError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.message());
    EXPECT_EQ(c.error.code(), c.code);
    EXPECT_EQ(c.error.to_json()["code"], c.code);
  }
  // The message keeps the lower layer's text, for the log.
  EXPECT_EQ(cases[0].error.message(), "Database error: database or disk is full");
}

TEST(Result, CarriesValueOrError) {
  const Result<int> good = 5;
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 5);
  const Result<int> bad = AppError::pet_not_found();
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().code(), "PetNotFound");
  const Status done;
  EXPECT_TRUE(done.ok());
}

}  // namespace
}  // namespace talmo
