/*
 * Tests feed parsing and version comparison on literal inputs. Accepted feeds are checked member
 * by member, refused ones by a piece of the error text that tells which check stopped them, and
 * versions by a table of pairs.
 */
#include "update/feed.h"

#include <gtest/gtest.h>

namespace talmo::update {
namespace {

TEST(FeedTest, TakesThePlatformEntryOrTheDirectPackage) {
  // The target's entry must be chosen although another platform comes first, and the unused
  // "pub_date" must not make the feed invalid.
  const auto per_platform = parse_feed(R"({"version":"0.3.0","notes":"Nhanh hơn ✓",
      "pub_date":"2026-12-01T00:00:00Z","platforms":{
        "windows-x86_64":{"url":"https://u.example/win.exe","signature":"w"},
        "linux-x86_64":{"url":"https://u.example/talmo","signature":"s"}}})",
                                       "linux-x86_64");
  ASSERT_TRUE(per_platform.ok()) << per_platform.error().message();
  EXPECT_EQ(per_platform->version, "0.3.0");
  EXPECT_EQ(per_platform->notes, "Nhanh hơn ✓");
  EXPECT_EQ(per_platform->url, "https://u.example/talmo");
  EXPECT_EQ(per_platform->signature, "s");

  // Without "platforms" the package is read from the top level; a leading v and http on a loopback
  // address are both accepted.
  const auto direct = parse_feed(
      R"({"version":"v1.0.0","url":"http://127.0.0.1:8080/p","signature":"s"})", "linux-x86_64");
  ASSERT_TRUE(direct.ok()) << direct.error().message();
  EXPECT_EQ(direct->notes, std::nullopt);
  EXPECT_EQ(direct->url, "http://127.0.0.1:8080/p");
}

TEST(FeedTest, RefusesFeedsThatOfferNoSafePackage) {
  // Each row pairs a feed with part of its expected error. A repeated "version" makes the whole
  // feed invalid instead of letting one value win, and the last row's host merely begins like a
  // loopback address.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "invalid release feed"},
      {R"(["0.3.0"])", "invalid release feed"},
      {R"({"version":"soon","url":"https://a/p","signature":"s"})", "invalid release feed"},
      {R"({"version":"0.3.0","version":"9.0.0","url":"https://a/p","signature":"s"})",
       "invalid release feed"},
      {R"({"version":"0.3.0","notes":7,"url":"https://a/p","signature":"s"})",
       "invalid release feed"},
      {R"({"version":"0.3.0","url":"https://a/p"})", "no update package"},
      {R"({"version":"0.3.0","platforms":{"darwin-aarch64":{"url":"https://a/p","signature":"s"}}})",
       "no update package"},
      {R"({"version":"0.3.0","url":"http://updates.example/p","signature":"s"})", "not https"},
      {R"({"version":"0.3.0","url":"file:///etc/passwd","signature":"s"})", "not https"},
      {R"({"version":"0.3.0","url":"http://127.0.0.1.evil.example/p","signature":"s"})",
       "not https"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    const auto release = parse_feed(text, "linux-x86_64");
    // Stops before error() is read from a result that holds a release.
    ASSERT_FALSE(release.ok());
    EXPECT_NE(release.error().message().find(error), std::string::npos)
        << release.error().message();
  }
}

TEST(FeedTest, ComparesVersionsNumerically) {
  // Candidate, running version, and whether the candidate is newer. Comparing as text would fail
  // 0.10.0 against 0.9.9. The last two rows have too few or too many numbers, so they are no
  // versions and never newer.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"0.3.0", "0.2.2", true},         {"0.2.2", "0.2.2", false},
      {"0.2.1", "0.2.2", false},        {"0.10.0", "0.9.9", true},
      {"1.0.0", "0.99.99", true},       {"v0.2.3", "0.2.2", true},
      {"0.3.0-beta.1", "0.2.2", true},  {"0.3.0", "0.3.0-beta.1", true},
      {"0.3.0-beta.1", "0.3.0", false}, {"0.3.0+build.7", "0.3.0", false},
      {"0.3", "0.2.2", false},          {"0.3.0.1", "0.2.2", false},
  };
  for (const auto& [candidate, running, newer] : cases) {
    SCOPED_TRACE(std::string(candidate) + " vs " + running);
    EXPECT_EQ(is_newer_version(candidate, running), newer);
  }
}

}  // namespace
}  // namespace talmo::update
