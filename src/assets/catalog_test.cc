/*
 * Checks the way from URL to answered page with a small catalog compressed in memory, and the
 * helpers below it on their own: content type choice, Brotli round trips and percent decoding. The
 * fixture builds the catalog anew for each test. The page table names, for each request, the asset
 * that should be found and the type that should be sent.
 */
#include "assets/catalog.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/brotli.h"
#include "assets/content_type.h"
#include "assets/percent.h"

namespace talmo::assets {
namespace {

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
const std::string kWoff2 = "wOF2 font";

class AssetCatalogTest : public ::testing::Test {
 protected:
  AssetCatalogTest()
      : index_(brotli_compress("<html>page</html>")),
        script_(brotli_compress("console.log(1)")),
        animation_(brotli_compress(R"({"v":"5"})")),
        png_(brotli_compress(kPng)),
        font_(brotli_compress(kWoff2)),
        svg_(brotli_compress("<svg/>")),
        assets_{{"/index.html", index_},
                {"/assets/index-abc.js", script_},
                {"/image/default/eating.json", animation_},
                {"/image/default/happy.json", animation_},
                {"/image/logo.png", png_},
                {"/fonts/baloo2/latin.woff2", font_},
                {"/favicon.svg", svg_},
                {"/docs/index.html", index_},
                {"/about.html", index_},
                {"/image/a b.png", png_}},
        catalog_(assets_) {}

  // Order matters: members are initialised as declared, and `assets_` and `catalog_` hold views
  // into these strings, so the strings must come first and live longest.
  std::string index_, script_, animation_, png_, font_, svg_;
  std::vector<EmbeddedAsset> assets_;
  AssetCatalog catalog_;
};

TEST_F(AssetCatalogTest, AnswersPagesWithFallbacksAndTypes) {
  struct Row {
    const char* request;
    const char* found;
    const char* type;
  };
  // Covers the four lookups: the exact path, "/about" through ".html", "/docs/" through its own
  // index, and "/settings" through the final index.
  const Row rows[] = {
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"/settings", "/index.html", "text/html"},
      {"/settings/", "/index.html", "text/html"},
      {"/about", "/about.html", "text/html"},
      {"/docs/", "/docs/index.html", "text/html"},
      {"/assets/index-abc.js", "/assets/index-abc.js", "text/javascript"},
      {"/image/default/eating.json", "/image/default/eating.json", "application/json"},
      {"/image/logo.png", "/image/logo.png", "image/png"},
      {"/fonts/baloo2/latin.woff2", "/fonts/baloo2/latin.woff2", "application/font-woff"},
      {"/favicon.svg", "/favicon.svg", "image/svg+xml"},
      {"/image/a%20b.png", "/image/a b.png", "image/png"},
      {"/missing.js", "/index.html", "text/javascript"},  // the type follows the request
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.request);
    const PageAnswer answer = catalog_.answer_page(row.request);
    EXPECT_EQ(answer.found_path, row.found);
    EXPECT_EQ(answer.content_type, row.type);
    EXPECT_EQ(answer.body, *catalog_.expand(row.found));
  }
}

TEST_F(AssetCatalogTest, SharedBodiesExpandToIdenticalBytes) {
  EXPECT_EQ(catalog_.expand("/image/default/eating.json"),
            catalog_.expand("/image/default/happy.json"));
  EXPECT_FALSE(catalog_.expand("/nothing").has_value());
}

TEST(ContentType, SignatureWinsExceptForSvgAndUnknownExtensionsAreHtml) {
  EXPECT_EQ(content_type_for("/x.json", kPng), "image/png");
  // ".svg" skips the signature check, so even PNG bytes do not change the type.
  EXPECT_EQ(content_type_for("/x.svg", kPng), "image/svg+xml");
  EXPECT_EQ(content_type_for("/x.css", "body{}"), "text/css");
  EXPECT_EQ(content_type_for("/x.ico", "\0\0\1\0"), "image/vnd.microsoft.icon");
  // The explicit length of 16 keeps the NULs in the string, which leaves "WAVE" at offset 8.
  EXPECT_EQ(content_type_for("/audio/speech/x.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)), "audio/wav");
  EXPECT_EQ(content_type_for("/x.wav", ""), "audio/wav");
  EXPECT_EQ(content_type_for("/x.weird", "text"), "text/html");
  // With no dot the whole path is looked up as an extension and matches none.
  EXPECT_EQ(content_type_for("/settings", "text"), "text/html");
}

TEST(Brotli, RoundTripsAndRejectsGarbage) {
  // Larger than the decoder's 64 KiB buffer, so expansion has to go round more than once.
  const std::string big(100000, 'x');
  EXPECT_EQ(brotli_expand(brotli_compress(big)), big);
  // An empty result must be told apart from no result.
  EXPECT_EQ(brotli_expand(brotli_compress("")), "");
  EXPECT_FALSE(brotli_expand("not brotli at all").has_value());
}

TEST(PercentDecode, DecodesValidEscapesOnly) {
  EXPECT_EQ(percent_decode("a%20b%2Fc"), "a b/c");
  // "zz" is not hexadecimal and "%4" lacks a digit; both stay as written.
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
  EXPECT_EQ(percent_decode("%2e%2E"), "..");
}

}  // namespace
}  // namespace talmo::assets
