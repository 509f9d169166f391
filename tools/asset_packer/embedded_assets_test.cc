// The packed web interface as the program serves it: each window's page loads only its own entry
// and the chunks that entry imports statically, the lazy pieces stay out of both first loads, and
// every script either page can run is allowed by that page's policy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "assets/embedded.h"
#include "page_scripts.h"

namespace talmo::assets {
namespace {

const AssetCatalog& catalog() {
  static const AssetCatalog packed(embedded_assets());
  return packed;
}

std::string body(const std::string& path) {
  std::optional<std::string> expanded = catalog().expand(path);
  EXPECT_TRUE(expanded.has_value()) << path << " is not packed";
  return expanded.value_or("");
}

// The values of `attribute` in the page's tags that start with `tag_start`.
std::vector<std::string> attribute_values(const std::string& html, const std::string& tag_start,
                                          const std::string& attribute) {
  std::vector<std::string> values;
  for (size_t at = html.find(tag_start); at != std::string::npos;
       at = html.find(tag_start, at + 1)) {
    const std::string tag = html.substr(at, html.find('>', at) - at);
    const size_t value = tag.find(" " + attribute + "=\"");
    if (value == std::string::npos) continue;
    const size_t start = value + attribute.size() + 3;
    values.push_back(tag.substr(start, tag.find('"', start) - start));
  }
  return values;
}

// The chunks a module imports statically ("from"./x.js"" or "import"./x.js""), as table paths.
std::vector<std::string> static_imports(const std::string& script) {
  std::vector<std::string> chunks;
  for (size_t at = script.find("\"./"); at != std::string::npos; at = script.find("\"./", at + 1)) {
    const std::string before = script.substr(at >= 6 ? at - 6 : 0, at >= 6 ? 6 : at);
    if (!before.ends_with("from") && !before.ends_with("import")) continue;
    const size_t end = script.find('"', at + 1);
    chunks.push_back("/assets/" + script.substr(at + 3, end - at - 3));
  }
  return chunks;
}

// Every script the page loads before anything runs lazily.
std::set<std::string> first_load(const std::string& page) {
  const std::string html = body(page);
  std::vector<std::string> pending = attribute_values(html, "<script", "src");
  for (const std::string& preload : attribute_values(html, "<link rel=\"modulepreload\"", "href")) {
    pending.push_back(preload);
  }
  std::set<std::string> loaded;
  while (!pending.empty()) {
    const std::string path = pending.back();
    pending.pop_back();
    if (!loaded.insert(path).second) continue;
    for (std::string& chunk : static_imports(body(path))) pending.push_back(std::move(chunk));
  }
  return loaded;
}

bool has_chunk(const std::set<std::string>& scripts, const std::string& name) {
  for (const std::string& path : scripts) {
    if (path.starts_with("/assets/" + name + "-")) return true;
  }
  return false;
}

TEST(PackedPagesTest, EachWindowLoadsOnlyItsOwnEntryAndNoLazyPiece) {
  struct Case {
    std::string page, own, other;
  };
  for (const Case& window :
       {Case{"/overlay.html", "overlay", "settings"}, Case{"/index.html", "settings", "overlay"}}) {
    SCOPED_TRACE(window.page);
    const std::set<std::string> scripts = first_load(window.page);
    EXPECT_EQ(attribute_values(body(window.page), "<script", "src").size(), 1U);
    EXPECT_TRUE(has_chunk(scripts, window.own));
    EXPECT_FALSE(has_chunk(scripts, window.other));
    for (const char* lazy : {"player", "posthog", "share-image", "ProgressPage", "QuizTab",
                             "OnboardingWizard", "FeatureTour", "NewWordSelectionModal",
                             "motionFeatures", "QuizModal", "WordPopup", "VocabPage"}) {
      EXPECT_FALSE(has_chunk(scripts, lazy)) << lazy;
    }
  }
  EXPECT_TRUE(has_chunk(first_load("/index.html"), "react"));
}

TEST(PackedPagesTest, EveryScriptAPageMayRunIsAllowedByItsPolicy) {
  std::vector<std::string> script_paths;
  for (const EmbeddedAsset& asset : embedded_assets()) {
    if (asset.path.ends_with(".js")) script_paths.emplace_back(asset.path);
  }
  ASSERT_GT(script_paths.size(), 4U);
  for (const char* page : {"/overlay.html", "/index.html"}) {
    SCOPED_TRACE(page);
    const std::string html = body(page);
    const std::vector<std::string> policies =
        attribute_values(html, "<meta http-equiv=\"Content-Security-Policy\"", "content");
    ASSERT_EQ(policies.size(), 1U);
    const std::string& policy = policies.front();
    EXPECT_EQ(policy.find("unsafe-eval"), std::string::npos);
    EXPECT_EQ(policy.find("script-src 'self' 'sha256-"), policy.find("script-src"));
    for (const std::string& path : script_paths) {
      EXPECT_NE(policy.find(asset_packer::sha256_source(body(path))), std::string::npos) << path;
    }
    const std::vector<std::string> inline_scripts = asset_packer::inline_scripts(html);
    ASSERT_EQ(inline_scripts.size(), 1U);  // the start-up probe
    EXPECT_NE(policy.find(asset_packer::sha256_source(inline_scripts.front())), std::string::npos);
  }
}

// Width and height from a PNG's header chunk; {0, 0} when `png` is not a PNG.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& png) {
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto be32 = [&png](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  return {be32(16), be32(20)};
}

// The native pet layer finds a sheet for every body clip of every pet at every size and ratio,
// one frame wide per frame of the clip.
TEST(PackedPetFramesTest, EveryClipOfEveryPetIsPackedAtEverySize) {
  const nlohmann::json index = nlohmann::json::parse(body("/pet-frames/index.json"));
  std::set<std::string> pets;
  for (const auto& clip : index.at("clips")) {
    const std::string path = clip.at("path");  // "/image/<pet>/<clip>.json"
    pets.insert(path.substr(7, path.find('/', 7) - 7));
    EXPECT_EQ(clip.at("fps").get<int>(), 12) << path;
    const int frames = clip.at("frames");
    EXPECT_GE(frames, 12) << path;
    for (const int size : index.at("sizes")) {
      for (const int scale : index.at("scales")) {
        const std::string sheet = "/pet-frames" + path.substr(6, path.size() - 11) + "@" +
                                  std::to_string(size) + "x" + std::to_string(scale) + ".png";
        const auto [width, height] = png_size(body(sheet));
        EXPECT_EQ(width, static_cast<std::uint32_t>(frames * size * scale)) << sheet;
        EXPECT_EQ(height, static_cast<std::uint32_t>(size * scale)) << sheet;
      }
    }
  }
  EXPECT_EQ(pets, (std::set<std::string>{"default", "otter", "duck"}));
  EXPECT_EQ(index.at("clips").size(), 18u);
  EXPECT_EQ(index.at("sizes"), nlohmann::json({80, 120, 150}));
}

}  // namespace
}  // namespace talmo::assets
