/*
 * Checks the parser on literal bodies, then the whole fetch against a fake service running in the
 * test. The fetch test walks through the outcomes in turn: a good reply, an error status, a bad
 * body and an unreachable server.
 */
#include "remote_config/app_config.h"

#include <gtest/gtest.h>

#include "fake_service/fake_service.h"

namespace talmo::remote_config {
namespace {

// Each row gives either the exact JSON of the parsed config or a failure, for which only the
// message's opening is compared. The rows also show that member order is free, that the string
// "no" is not taken for a boolean, and that an array of two is too short.
TEST(ParseAppConfigTest, ReadsBothFormsAndRefusesMissingOrRepeatedMembers) {
  const struct {
    const char* body;
    const char* expected;  // the reply's JSON, or null for a failure
  } kCases[] = {
      {R"({"authRequired":true,"killSwitch":false})",
       R"({"auth_required":true,"kill_switch":false,"min_app_version":null})"},
      {R"({"killSwitch":true,"extra":[1],"authRequired":false,"minAppVersion":"1.2.0"})",
       R"({"auth_required":false,"kill_switch":true,"min_app_version":"1.2.0"})"},
      {R"([true,true,null])",
       R"({"auth_required":true,"kill_switch":true,"min_app_version":null})"},
      {R"({"authRequired":true})", nullptr},
      {R"({"authRequired":true,"killSwitch":"no"})", nullptr},
      {R"({"authRequired":true,"killSwitch":false,"killSwitch":true})", nullptr},
      {R"([true,true])", nullptr},
      {"<html></html>", nullptr},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.body);
    const auto config = parse_app_config(row.body);
    if (row.expected == nullptr) {
      ASSERT_FALSE(config.ok());
      EXPECT_TRUE(config.error().message().starts_with("bad response from config server: "));
    } else {
      ASSERT_TRUE(config.ok()) << config.error().message();
      EXPECT_EQ(Json(*config).dump(), row.expected);
    }
  }
}

TEST(FetchAppConfigTest, AsksWithoutTokenAndReportsEachFailure) {
  fake_service::FakeService service;
  ASSERT_GT(service.start(), 0);
  const http::HttpClient client;
  const auto fetched = fetch_app_config(client, service.base_url());
  ASSERT_TRUE(fetched.ok());
  EXPECT_FALSE(fetched->auth_required);
  EXPECT_EQ(service.requests().at(0).authorization, std::nullopt);
  EXPECT_EQ(service.requests().at(0).method, "GET");

  // Lasts for one request, so that the next fault is met on its own. The body holds a byte that is
  // not valid UTF-8, which must arrive in the message as U+FFFD, three bytes long.
  service.add_fault({.path = "/api/config/app",
                     .status = 503,
                     .body = "<h1>down \xff</h1>",
                     .content_type = "text/html",
                     .times = 1});
  EXPECT_EQ(fetch_app_config(client, service.base_url()).error().message(),
            "config server returned 503 Service Unavailable: <h1>down \xEF\xBF\xBD</h1>");

  // A good status with killSwitch missing, so the error must come from the parser and not from the
  // status check.
  service.add_fault({.path = "/api/config/app", .status = 200, .body = R"({"authRequired":true})"});
  EXPECT_TRUE(fetch_app_config(client, service.base_url())
                  .error()
                  .message()
                  .starts_with("bad response from config server: "));

  // Relies on nothing listening on that local port, so that the send itself fails.
  EXPECT_TRUE(fetch_app_config(client, "http://127.0.0.1:1")
                  .error()
                  .message()
                  .starts_with("couldn't reach the config server: "));
}

}  // namespace
}  // namespace talmo::remote_config
