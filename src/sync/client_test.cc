/*
 * Runs the real HTTP transport, the strict parser and the pull decoder against a fake service
 * started for each test. The first test checks what goes over the wire; the second plants one bad
 * reply at a time and checks the error kind that comes out. Both go through pull(), which asks for
 * changes since 0.
 */
#include "sync/client.h"

#include <gtest/gtest.h>

#include "fake_service/fake_service.h"
#include "sync/records.h"

namespace talmo::sync {
namespace {

class SyncClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(service_.start(), 0);
    service_.with_store([&](fake_service::Store& store) {
      token_ = *fake_service::open_session(store, "a@x.com", {{"deviceIdHash", "dev-a"}});
    });
  }
  SyncResult<PullResult> pull(const std::string& token) {
    // A new client and transport are made for each call, so no token carries over from one call to
    // the next.
    return post_sync_request(
        http_sync_transport(std::make_shared<http::HttpClient>(), service_.base_url(), token),
        kPullPath, pull_body(0), decode_pull_result);
  }

  fake_service::FakeService service_;
  std::string token_;
};

TEST_F(SyncClientTest, SendsTheBearerAndReadsTheReply) {
  SyncResult<PullResult> page = pull(token_);
  ASSERT_TRUE(page) << page.error().debug();
  EXPECT_FALSE(page->has_more);
  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/api/sync/pull");
  EXPECT_EQ(requests[0].authorization, "Bearer " + token_);
  EXPECT_EQ(requests[0].body, R"({"since":0})");
}

TEST_F(SyncClientTest, TurnsEveryBadReplyIntoAnErrorKind) {
  const struct {
    const char* name;
    int status;
    const char* body;
    SyncCycleError::Kind kind;
    const char* text;  // expected Unreachable text, or "" to skip
  } cases[] = {
      {"401 whatever the body", 401, R"({"events":[],"cards":[],"nextSince":1,"hasMore":false})",
       SyncCycleError::Kind::kSessionInvalid, ""},
      {"500", 500, "{}", SyncCycleError::Kind::kUnreachable, "server returned HTTP 500"},
      {"302 is not followed", 302, "", SyncCycleError::Kind::kUnreachable,
       "server returned HTTP 302"},
      {"empty 2xx body", 204, "", SyncCycleError::Kind::kUnreachable, ""},
      {"an HTML page", 200, "<html>maintenance</html>", SyncCycleError::Kind::kUnreachable, ""},
      {"a repeated key", 200,
       R"({"events":[],"events":[],"cards":[],"nextSince":1,"hasMore":false})",
       SyncCycleError::Kind::kUnreachable, ""},
      {"trailing text", 200, R"({"events":[],"cards":[],"nextSince":1,"hasMore":false} x)",
       SyncCycleError::Kind::kUnreachable, ""},
      {"missing hasMore", 200, R"({"events":[],"cards":[],"nextSince":1})",
       SyncCycleError::Kind::kUnreachable, ""},
  };
  // The bodies fail at different depths: the HTML page, the repeated key and the trailing text
  // stop at the strict parser, while the reply without hasMore parses and is refused by the
  // decoder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's fault, so that only this case's reply can answer the request.
    service_.clear_faults();
    service_.add_fault(
        {.method = "POST", .path = "/api/sync/pull", .status = c.status, .body = c.body});
    SyncResult<PullResult> page = pull(token_);
    ASSERT_FALSE(page);
    EXPECT_EQ(page.error().kind(), c.kind);
    if (*c.text) {
      EXPECT_EQ(page.error().text(), c.text);
    }
  }
  service_.clear_faults();
  // With no fault planted, the service itself turns down the unknown token.
  EXPECT_EQ(pull("not-a-session").error().kind(), SyncCycleError::Kind::kSessionInvalid);
  service_.stop();
  // The token is still the one the service issued, but nothing listens now, so the send itself
  // fails.
  EXPECT_EQ(pull(token_).error().kind(), SyncCycleError::Kind::kUnreachable);
}

}  // namespace
}  // namespace talmo::sync
