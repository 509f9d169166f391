/*
 * Checks the escaping, the length limit and the final log output of page messages, the first two
 * on the returned string and the last through a captured logger.
 */
#include "frontend_log/frontend_log.h"

#include <gtest/gtest.h>

#include "testing/log_capture.h"

namespace talmo::frontend_log {
namespace {

TEST(FrontendLogLine, KeepsOrdinaryTextAndEscapesWhatCouldForgeALine) {
  struct Row {
    const char* name;
    std::string_view message;
    const char* line;
  };
  // The explicit length 9 keeps the trailing NUL in the view: five bytes of escape sequence, three
  // letters and the NUL. The invalid UTF-8 literal is split because "b" would otherwise be read as
  // part of the hex escape.
  const Row rows[] = {
      {"plain", "hello", "[FRONTEND] hello"},
      {"empty", "", "[FRONTEND] "},
      {"kept as is", "  Tạm dừng {} 🐱 \\n ", "[FRONTEND]   Tạm dừng {} 🐱 \\n "},
      {"forged line", "ok\n2026-01-01T00:00:00.000Z info talmo_lib: [PROBE] x",
       "[FRONTEND] ok\\n2026-01-01T00:00:00.000Z info talmo_lib: [PROBE] x"},
      {"carriage return and tab", "a\r\tb", "[FRONTEND] a\\r\\tb"},
      {"terminal escape and NUL", std::string_view("\x1b[31mred\0", 9),
       "[FRONTEND] \\u{001B}[31mred\\u{0000}"},
      {"DEL, C1 and Unicode separators", "\x7f\xc2\x85\xe2\x80\xa8\xe2\x80\xa9",
       "[FRONTEND] \\u{007F}\\u{0085}\\u{2028}\\u{2029}"},
      {"invalid UTF-8",
       "a\xff"
       "b",
       "[FRONTEND] a\uFFFDb"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(frontend_log_line(row.message), row.line);
  }
}

TEST(FrontendLogLine, CutsLongMessagesOnACharacterBoundary) {
  const std::string prefix(kFrontendPrefix);
  // A message of exactly kMaxMessageBytes is kept whole, without a marker.
  const std::string fits(kMaxMessageBytes, 'a');
  EXPECT_EQ(frontend_log_line(fits), prefix + fits);

  // One byte short of the limit, then a two-byte letter that does not fit.
  const std::string message = std::string(kMaxMessageBytes - 1, 'a') + "é and more";
  // 4095 letters plus the two bytes of "é" make 4097, one over the limit, so the letter is dropped
  // whole and the marker follows the 4095.
  EXPECT_EQ(frontend_log_line(message),
            prefix + std::string(kMaxMessageBytes - 1, 'a') + std::string(kCutMarker));

  // An escape is never split either.
  const std::string escapes = std::string(kMaxMessageBytes - 1, 'a') + "\n";
  // The line break becomes two characters, a backslash and an n, so it overflows by one in the
  // same way.
  EXPECT_EQ(frontend_log_line(escapes),
            prefix + std::string(kMaxMessageBytes - 1, 'a') + std::string(kCutMarker));
}

TEST(LogFrontend, WritesOneWarnLineUnderThePetCommandsTarget) {
  testing::LogCapture capture(kFrontendLogTarget);
  // The braces must come out unchanged, which shows that the message is never used as a format
  // string.
  log_frontend("hello {}\nnext");
  EXPECT_EQ(capture.lines(), "warning talmo_lib::commands::pet: [FRONTEND] hello {}\\nnext\n");
}

}  // namespace
}  // namespace talmo::frontend_log
