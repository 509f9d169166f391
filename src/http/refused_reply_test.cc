#include "http/refused_reply.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testing/log_capture.h"

namespace talmo::http {
namespace {

TEST(RefusedReplyTest, NamesTheEndpointWithoutWhatMayCarryASecret) {
  const struct {
    const char* url;
    const char* endpoint;
  } rows[] = {
      {"https://api.talmo.example/api/sync/pull", "https://api.talmo.example/api/sync/pull"},
      {"https://api.talmo.example/api/x?token=s3cret&email=a@b.c",
       "https://api.talmo.example/api/x"},
      {"https://api.talmo.example/media/a.json#k=s3cret", "https://api.talmo.example/media/a.json"},
      {"https://ann:s3cret@api.talmo.example/api/me", "https://api.talmo.example/api/me"},
      {"https://api.talmo.example?t=s3cret", "https://api.talmo.example"},
      {"http://127.0.0.1:8080/u/a@b", "http://127.0.0.1:8080/u/a@b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(loggable_endpoint(row.url), row.endpoint);
  }
}

// A server's header goes into the line bounded and printable, so it cannot forge another line.
TEST(RefusedReplyTest, KeepsTheServersContentTypeOnOneBoundedLine) {
  const testing::LogCapture log("talmo_lib::http");
  log_refused_reply({.endpoint = "https://api.talmo.example/api/config/app",
                     .status = 200,
                     .content_type = "text/html\r\nwarn forged line" + std::string(500, 'x'),
                     .length = 12},
                    ReplyRefusal::kWrongShape);
  const std::string lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_TRUE(
      lines.starts_with("warning talmo_lib::http: refused reply from "
                        "https://api.talmo.example/api/config/app: status 200, content "
                        "type \"text/html\\r\\nwarn forged line"))
      << lines;
  EXPECT_TRUE(lines.ends_with("...\", 12 bytes: wrong shape\n")) << lines;
  EXPECT_LT(lines.size(), 300u);
}

}  // namespace
}  // namespace talmo::http
