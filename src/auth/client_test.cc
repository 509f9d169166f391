#include "auth/client.h"

#include <gtest/gtest.h>

#include "fake_service/fake_service.h"

namespace talmo::auth {
namespace {

using fake_service::FakeService;

TEST(ErrorCodeFromBodyTest, TakesOnlyAStringCodeInsideAnErrorObject) {
  EXPECT_EQ(error_code_from_body(Json::parse(R"({"error":{"code":"device_limit"}})")),
            "device_limit");
  for (const char* body : {R"({"error":{"code":403}})", R"({"error":"device_limit"})",
                           R"({"code":"device_limit"})", "[]", "null"}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(error_code_from_body(Json::parse(body)), std::nullopt);
  }
}

// Every status and body goes through the real client against the test service.
TEST(AccountClientTest, MapsEveryFailureStatusToItsReason) {
  FakeService service;
  ASSERT_GT(service.start(), 0);
  const AccountClient client(service.base_url());
  const struct {
    int status;
    std::string body;
    ErrorKind kind;
    const char* reason;
  } kCases[] = {
      {401, R"({"error":{"code":"device_limit"}})", ErrorKind::kAuth, "invalid_credentials"},
      {403, R"({"error":{"code":"EmailUnverified"}})", ErrorKind::kAuth, "email_unverified"},
      {403, R"({"error":{"code":"email_unverified"}})", ErrorKind::kAuth, "bad_request"},
      {403, R"({"error":{"code":"emailunverified"}})", ErrorKind::kAuth, "bad_request"},
      {403, R"({"error":{"code":"device_limit"}})", ErrorKind::kAuth, "device_limit"},
      {403, R"({"error":{"code":403}})", ErrorKind::kAuth, "bad_request"},
      {400, R"({"error":{"code":"oauth_exchange_failed"}})", ErrorKind::kAuth,
       "oauth_exchange_failed"},
      {400, R"({"error":{"code":"oauth_email_unverified"}})", ErrorKind::kAuth,
       "oauth_email_unverified"},
      {400, "", ErrorKind::kAuth, "bad_request"},
      {429, "<html>slow down</html>", ErrorKind::kAuth, "rate_limited"},
      {404, "", ErrorKind::kAuth, "bad_request"},
      {409, "", ErrorKind::kAuth, "bad_request"},
      {422, "", ErrorKind::kAuth, "bad_request"},
      {500, R"({"error":{"code":"device_limit"}})", ErrorKind::kNetwork, "network"},
      {502, "<html>Bad gateway</html>", ErrorKind::kNetwork, "network"},
      {503, "", ErrorKind::kNetwork, "network"},
      {304, "", ErrorKind::kNetwork, "network"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(std::to_string(row.status) + " " + row.body);
    service.clear_faults();
    service.add_fault({.path = "/api/auth/login", .status = row.status, .body = row.body});
    const auto reply = client.post("/api/auth/login", Json::object());
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind(), row.kind);
    EXPECT_EQ(reply.error().message(), row.reason);
  }
}

// A 2xx body is the service's word only when it reads as JSON within the bound; an empty one
// says nothing and reads as null.
TEST(AccountClientTest, SuccessBodyIsJsonOrNullElseNetwork) {
  FakeService service;
  ASSERT_GT(service.start(), 0);
  const AccountClient client(service.base_url());
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const struct {
    std::string body;
    std::optional<Json> expected;  // nothing: refused as Network "network"
  } kCases[] = {{"", Json(nullptr)},
                {"[]", Json::array()},
                {R"({"a":1})", Json{{"a", 1}}},
                {std::string(64, '[') + std::string(64, ']'),
                 Json::parse(std::string(64, '[') + std::string(64, ']'))},
                {"<html>ok</html>", std::nullopt},
                {R"({"a":1)", std::nullopt},
                {deep, std::nullopt},
                {R"({"sessionToken":"t","x":)" + deep + "}", std::nullopt}};
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.body.substr(0, 40));
    service.clear_faults();
    service.add_fault({.path = "/api/auth/forgot", .status = 200, .body = row.body});
    const auto reply = client.post("/api/auth/forgot", Json{{"email", "a@b.c"}});
    if (row.expected) {
      ASSERT_TRUE(reply.ok()) << reply.error().message();
      EXPECT_EQ(*reply, *row.expected);
    } else {
      ASSERT_FALSE(reply.ok());
      EXPECT_EQ(reply.error(), AppError::network("network"));
    }
  }
}

TEST(ReplyTextTest, TakesOnlyANonEmptyTextMemberOfAnObject) {
  EXPECT_EQ(reply_text(Json{{"sessionToken", "t"}}, "sessionToken"), "t");
  for (const char* reply : {R"({"sessionToken":""})", R"({"sessionToken":5})",
                            R"({"sessionToken":null})", R"({"token":"t"})", R"(["t"])", "null"}) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(reply_text(Json::parse(reply), "sessionToken"), std::nullopt);
  }
}

TEST(AccountClientTest, SendsTokenOnlyWhenGivenAndJsonContentType) {
  FakeService service;
  ASSERT_GT(service.start(), 0);
  const AccountClient client(service.base_url());
  ASSERT_TRUE(client.post("/api/auth/forgot", Json{{"email", "a@b.c"}}).ok());
  const auto me = client.get("/api/auth/me", "secret-token");
  ASSERT_FALSE(me.ok());  // the token is unknown to the service
  EXPECT_EQ(me.error().message(), "invalid_credentials");
  const auto log = service.requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].authorization, std::nullopt);
  EXPECT_EQ(log[1].method, "GET");
  EXPECT_EQ(log[1].authorization, "Bearer secret-token");
}

TEST(AccountClientTest, SilentOrAbsentServerIsNetwork) {
  FakeService service;
  ASSERT_GT(service.start(), 0);
  service.add_fault({.path = "/api/auth/me", .hang = true});
  const AccountClient hanging(service.base_url(), {std::chrono::milliseconds(300), std::nullopt});
  const auto hung = hanging.get("/api/auth/me", "t");
  ASSERT_FALSE(hung.ok());
  EXPECT_EQ(hung.error(), AppError::network("network"));

  const AccountClient nowhere("http://127.0.0.1:1");
  EXPECT_EQ(nowhere.get("/api/auth/me", "t").error(), AppError::network("network"));
}

}  // namespace
}  // namespace talmo::auth
