#include "http/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fake_service/fake_service.h"
#include "testing/log_capture.h"

namespace talmo::http {
namespace {

using fake_service::FakeService;
using fake_service::Fault;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(service_.start(), 0); }
  std::string url(const std::string& path) const { return service_.base_url() + path; }

  FakeService service_;
};

TEST_F(HttpClientTest, SendsBodyAndBearer) {
  const auto reply = HttpClient().send(with_bearer(
      with_json_body(post_request(url("/api/auth/forgot")), Json{{"email", "Bé Na ✓"}}), "tok"));
  ASSERT_TRUE(reply.ok()) << reply.error().message();
  EXPECT_EQ(reply->status, 200);
  const auto logged = service_.requests().at(0);
  EXPECT_EQ(logged.method, "POST");
  EXPECT_EQ(logged.body, R"({"email":"Bé Na ✓"})");
  EXPECT_EQ(logged.authorization, "Bearer tok");
}

TEST_F(HttpClientTest, ReadsStatusReasonAndBodyOfAnyStatus) {
  service_.add_fault(
      {.path = "/x", .status = 503, .body = "<html>down</html>", .content_type = "text/html"});
  const auto reply = HttpClient().send(get_request(url("/x")));
  ASSERT_TRUE(reply.ok()) << reply.error().message();
  EXPECT_EQ(reply->status, 503);
  EXPECT_EQ(reply->reason, "Service Unavailable");
  EXPECT_EQ(reply->body, "<html>down</html>");
}

TEST_F(HttpClientTest, DoesNotFollowRedirects) {
  const auto reply = HttpClient().send(get_request(
      url("/o/oauth2/v2/auth?response_type=code&code_challenge_method=S256&redirect_uri=") +
      url("/api/auth/me")));
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(reply->status, 302);
  EXPECT_EQ(service_.requests().size(), 1u);
}

TEST_F(HttpClientTest, FailsAsNetworkWhenNothingComesBackInTime) {
  service_.add_fault({.path = "/hang", .hang = true});
  const auto reply =
      HttpClient({std::chrono::milliseconds(300), std::nullopt}).send(get_request(url("/hang")));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind(), ErrorKind::kNetwork);
}

// Every reply is bounded while it is read, whether its length is announced or not, whatever its
// status: a request that sets no bound gets the default one.
TEST_F(HttpClientTest, RefusesRepliesPastTheBoundWhileReadingThem) {
  const std::string big(kDefaultMaxBodyBytes + 1, 'x');
  service_.add_fault({.path = "/announced", .status = 200, .body = big});
  service_.add_fault(
      {.path = "/error-page", .status = 500, .body = big, .content_type = "text/html"});
  service_.get("/chunked", [&big](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider(
        "application/json", [&big](std::size_t offset, httplib::DataSink& sink) {
          if (offset < big.size()) {
            sink.write(big.data() + offset, std::min<std::size_t>(4096, big.size() - offset));
          } else {
            sink.done();
          }
          return true;
        });
  });
  for (const char* path : {"/announced", "/error-page", "/chunked"}) {
    SCOPED_TRACE(path);
    const auto refused = HttpClient().send(get_request(url(path)));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(), "the reply body exceeds 65536 bytes");
    const auto allowed =
        HttpClient().send(with_body_limit(get_request(url(path)), kDefaultMaxBodyBytes + 1));
    ASSERT_TRUE(allowed.ok()) << allowed.error().message();
    EXPECT_EQ(allowed->body.size(), big.size());
  }
}

// A reply that began and broke off leaves one refusal line, whatever its status; one that never
// began (no status line) is no reply and leaves none.
TEST_F(HttpClientTest, LogsAReplyCutOffMidTransferOnce) {
  service_.add_fault({.path = "/cut", .status = 200, .body = std::string(4000, 'x'), .cut = true});
  service_.add_fault({.path = "/cut-error",
                      .status = 503,
                      .body = "<html>down</html>",
                      .content_type = "text/html",
                      .cut = true});
  service_.add_fault({.path = "/hang", .hang = true});
  const struct {
    const char* path;
    std::string line;
  } kRows[] = {
      {"/cut", "warning talmo_lib::http: refused reply from " + url("/cut") +
                   ": status 200, content type \"application/json\", 2000 bytes: cut short\n"},
      {"/cut-error", "warning talmo_lib::http: refused reply from " + url("/cut-error") +
                         ": status 503, content type \"text/html\", 8 bytes: cut short\n"},
      {"/hang", ""},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.path);
    const testing::LogCapture log("talmo_lib::http");
    const auto reply =
        HttpClient({std::chrono::milliseconds(500), std::nullopt}).send(get_request(url(row.path)));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind(), ErrorKind::kNetwork);
    EXPECT_EQ(log.lines(), row.line);
  }
}

TEST(HttpClientClosedPortTest, FailsAsNetwork) {
  FakeService gone;
  const int port = gone.start();
  gone.stop();
  const auto reply =
      HttpClient().send(get_request("http://127.0.0.1:" + std::to_string(port) + "/api/x"));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind(), ErrorKind::kNetwork);
}

TEST(HttpClientUnsendableTest, BodyThatIsNotUtf8NeverLeaves) {
  const Request request = with_json_body(post_request("http://127.0.0.1:1/x"), Json("\xff\xfe"));
  EXPECT_TRUE(request.unsendable);
  EXPECT_FALSE(HttpClient().send(request).ok());
}

TEST(HttpClientSchemeTest, RefusesSchemesOtherThanHttp) {
  EXPECT_FALSE(HttpClient().send(get_request("file:///etc/passwd")).ok());
}

}  // namespace
}  // namespace talmo::http
