/*
 * Checks the built-in configuration, version parsing, the link filter, the content security policy
 * and the choice of data folder. The tests call plain functions on literal input or build
 * constants, so they need no fixture and can run in any order. The identity test repeats the
 * product name, version and description as literals, so a change to those build settings has to be
 * made here too.
 */
#include "app_context/context.h"

#include <gtest/gtest.h>

#include "app_context/csp.h"

namespace talmo::app_context {
namespace {

TEST(AppContext, IdentityAndOverlayDeclaration) {
  const AppContext context = generate_context();
  EXPECT_EQ(context.product_name, "Talmo");
  EXPECT_EQ(context.version.major, 0);
  EXPECT_EQ(context.version.minor, 2);
  EXPECT_EQ(context.version.patch, 2);
  EXPECT_EQ(context.description, "Desktop pet + SRS vocabulary learning app");
  EXPECT_EQ(context.overlay.label, "overlay");
  EXPECT_EQ(context.overlay.width, 1920);
  EXPECT_EQ(context.overlay.height, 1080);
  EXPECT_TRUE(context.overlay.transparent && context.overlay.always_on_top &&
              context.overlay.skip_taskbar && !context.overlay.decorations);
}

TEST(AppContext, VersionParsing) {
  Version version;
  EXPECT_TRUE(parse_version("10.20.30", version));
  EXPECT_EQ(version.patch, 30);
  // The cases fail at different points: no number at all, a missing dot, nothing after the last
  // dot, a fourth part, letters, and a suffix after a complete version.
  for (const char* bad : {"", "1", "1.2", "1.2.", "1.2.3.4", "a.b.c", "1.2.3-beta"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_version(bad, version));
  }
}

TEST(AppContext, OpenerAllowsOnlyWebMailAndPhoneLinks) {
  for (const char* allowed : {"https://talmo.app", "http://x", "mailto:a@b.c", "tel:+84"}) {
    EXPECT_TRUE(opener_allows(allowed)) << allowed;
  }
  for (const char* refused :
       {"file:///etc/passwd", "javascript:alert(1)", "talmo://localhost/", "HTTPS:/x", "ftp://x"}) {
    EXPECT_FALSE(opener_allows(refused)) << refused;
  }
}

TEST(ContentSecurityPolicy, TenDirectivesInOrder) {
  const std::string policy = content_security_policy();
  const char* names[] = {
      "default-src 'self'; ",    "script-src 'self'; ",      "style-src 'self' 'unsafe-inline'; ",
      "img-src 'self' asset: ",  "connect-src 'self' ipc: ", "media-src 'self' asset: ",
      "font-src 'self' data:; ", "object-src 'none'; ",      "base-uri 'none'; ",
      "frame-ancestors 'none'"};
  // Each search starts where the previous directive was found, so a directive that is present but
  // out of order fails as well.
  size_t position = 0;
  for (const char* name : names) {
    const size_t found = policy.find(name, position);
    ASSERT_NE(found, std::string::npos) << name << " in " << policy;
    position = found;
  }
  // 22 is the length of "frame-ancestors 'none'", so this also shows that no separator follows the
  // last directive.
  EXPECT_EQ(policy.substr(policy.size() - 22), "frame-ancestors 'none'");
}

TEST(ContentSecurityPolicy, ScriptHashesExtendOnlyScriptSrc) {
  // script-src sits in the middle so that the hashes must go before its semicolon, with both
  // neighbours unchanged.
  const std::string policy = "default-src 'self'; script-src 'self'; style-src 'self'";
  EXPECT_EQ(with_script_hashes(policy, {"'sha256-A'", "'sha256-B'"}),
            "default-src 'self'; script-src 'self' 'sha256-A' 'sha256-B'; style-src 'self'");
  EXPECT_EQ(with_script_hashes(policy, {}), policy);
}

TEST(ContentSecurityPolicy, MetaElementPolicyLeavesOutWhatOnlyAHeaderCanApply) {
  // The dropped directives stand between kept ones, which shows that the separators are joined up
  // again without a gap.
  EXPECT_EQ(for_meta_element("default-src 'self'; frame-ancestors 'none'; sandbox; "
                             "report-uri /r; script-src 'self' 'sha256-A'"),
            "default-src 'self'; script-src 'self' 'sha256-A'");
  const std::string meta = for_meta_element(content_security_policy());
  EXPECT_EQ(meta.find("frame-ancestors"), std::string::npos);
  // Comparing with a prefix works because frame-ancestors, the one directive removed here, is the
  // last in the full policy.
  EXPECT_EQ(meta, content_security_policy().substr(0, meta.size()));
}

}  // namespace
}  // namespace talmo::app_context

#include "app_context/app_data.h"

namespace talmo::app_context {
namespace {

TEST(AppDataFolder, FollowsXdgDataHomeThenHome) {
  EXPECT_EQ(app_data_folder("/x/data", "/home/u", "id")->string(), "/x/data/id");
  EXPECT_EQ(app_data_folder(nullptr, "/home/u", "id")->string(), "/home/u/.local/share/id");
  // A relative XDG_DATA_HOME is skipped rather than resolved against the working directory.
  EXPECT_EQ(app_data_folder("relative", "/home/u", "id")->string(), "/home/u/.local/share/id");
  EXPECT_FALSE(app_data_folder(nullptr, nullptr, "id").has_value());
  EXPECT_FALSE(app_data_folder("", "", "id").has_value());
}

}  // namespace
}  // namespace talmo::app_context
