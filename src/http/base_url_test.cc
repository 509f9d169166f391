#include "http/base_url.h"

#include <gtest/gtest.h>

namespace talmo::http {
namespace {

TEST(AcceptableBaseUrlTest, HttpsAnywhereAndPlainHttpOnlyOnLoopback) {
  const struct {
    const char* candidate;
    const char* expected;  // null: refused
  } kCases[] = {
      {"https://api.example.com", "https://api.example.com"},
      {"https://api.example.com/", "https://api.example.com"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://127.0.0.1:8080//", "http://127.0.0.1:8080"},
      {"http://localhost", "http://localhost"},
      {"http://[::1]:9", "http://[::1]:9"},
      {"http://api.example.com", nullptr},
      {"http://localhost.example.com", nullptr},
      {"http://127.0.0.1@example.com", nullptr},
      {"http://127.0.0.1:80x", nullptr},
      {"http://127.0.0.2", nullptr},
      {"ftp://127.0.0.1", nullptr},
      {"https://", nullptr},
      {"", nullptr},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.candidate);
    const auto accepted = acceptable_base_url(row.candidate);
    if (row.expected == nullptr) {
      EXPECT_FALSE(accepted.has_value());
    } else {
      EXPECT_EQ(accepted, row.expected);
    }
  }
}

TEST(BaseUrlSettingTest, EnvironmentOverridesOnlyWhenAcceptable) {
  ::setenv("TALMO_TEST_BASE", "http://127.0.0.1:4000/", 1);
  EXPECT_EQ(base_url_setting("https://built.example/", "TALMO_TEST_BASE"), "http://127.0.0.1:4000");
  ::setenv("TALMO_TEST_BASE", "http://evil.example", 1);
  EXPECT_EQ(base_url_setting("https://built.example/", "TALMO_TEST_BASE"), "https://built.example");
  ::unsetenv("TALMO_TEST_BASE");
  EXPECT_EQ(base_url_setting("https://built.example", "TALMO_TEST_BASE"), "https://built.example");
}

}  // namespace
}  // namespace talmo::http
