// create_share_link against the test web service on loopback.
#include "share/create_share_link.h"

#include <gtest/gtest.h>

#include "fake_service/fake_service.h"

namespace talmo::share {
namespace {

// Differs from the service's own address, so a link wrongly built from `api_base` fails the
// comparison.
constexpr std::string_view kSite = "https://talmo.example";

class CreateShareLinkTest : public ::testing::Test {
 protected:
  // Started before any test body, because create() asks the service for its base URL.
  CreateShareLinkTest() { service_.start(); }

  Result<std::string> create(const ShareLinkPayload& payload) {
    return create_share_link(client_, service_.base_url(), kSite, payload);
  }
  void fail_with(int status, std::string body) {
    // The fault applies to this method and path and stays until clear_faults().
    service_.add_fault({.method = "POST",
                        .path = "/api/share/create",
                        .status = status,
                        .body = std::move(body),
                        .content_type = "text/plain"});
  }

  fake_service::FakeService service_;
  http::HttpClient client_;
  const ShareLinkPayload stats_{
      .kind = "stats", .streak = 12, .words = 340, .level = 7, .lang = "en"};
};

// The two calls get the ids share-1 and share-2, and exactly two requests arrive, so no call was
// sent twice.
TEST_F(CreateShareLinkTest, PostsTheBodyAnonymouslyAndBuildsTheLink) {
  const Result<std::string> link = create(stats_);
  ASSERT_TRUE(link) << link.error().message();
  EXPECT_EQ(*link, "https://talmo.example/s/share-1");
  const auto badge = create({.kind = "badge", .badge_key = "streak_3", .lang = "vi"});
  ASSERT_TRUE(badge);
  EXPECT_EQ(*badge, "https://talmo.example/s/share-2");

  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/api/share/create");
  // Compared as text, so the order of the members counts as well as their values.
  EXPECT_EQ(requests[0].body, R"({"kind":"stats","streak":12,"words":340,"level":7,"lang":"en"})");
  EXPECT_EQ(requests[1].body, R"({"kind":"badge","badgeKey":"streak_3","lang":"vi"})");
  // No Authorization header was sent, which is what makes the link anonymous.
  EXPECT_EQ(requests[0].authorization, std::nullopt);
}

TEST_F(CreateShareLinkTest, FailuresBecomeShareLinkErrorsWithAShortBody) {
  // The 500 and 404 rows stop at the status check and quote the body, where 5000 characters shrink
  // to 200 and an ellipsis. The 200 and 201 rows pass that check and fail while the reply is read.
  const struct {
    const char* name;
    int status;
    std::string body;
    std::string message;
  } cases[] = {
      {"server error", 500, "oops",
       "Share link error: share server returned 500 Internal Server Error: oops"},
      {"long page", 404, std::string(5000, 'x'),
       "Share link error: share server returned 404 Not Found: " + std::string(200, 'x') +
           "\u2026"},
      {"no id", 200, R"({"link":"abc"})",
       "Share link error: bad response from share server: missing field `id`"},
      {"id that would change the path", 200, R"({"id":"../admin"})",
       "Share link error: bad response from share server: `id` is not a link id"},
      {"not JSON", 201, "<html>",
       "Share link error: bad response from share server: the body is "
       "not JSON"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Without this the previous row's fault would still be registered for the same path.
    service_.clear_faults();
    fail_with(row.status, row.body);
    const Result<std::string> link = create(stats_);
    ASSERT_FALSE(link);
    EXPECT_EQ(link.error().code(), "ShareLink");
    EXPECT_EQ(link.error().message(), row.message);
  }
}

TEST_F(CreateShareLinkTest, UnreachableServiceIsReported) {
  // Read while the service is up, so the call goes to an address that stops answering only with
  // stop().
  const std::string base = service_.base_url();
  service_.stop();
  const Result<std::string> link = create_share_link(client_, base, kSite, stats_);
  ASSERT_FALSE(link);
  // Only the start is compared; the rest is the HTTP client's own text.
  EXPECT_TRUE(
      link.error().message().starts_with("Share link error: couldn't reach the share server: "))
      << link.error().message();
}

}  // namespace
}  // namespace talmo::share
