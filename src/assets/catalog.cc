/*
 * Maps URL paths to compressed bodies and answers page requests by trying a fixed list of paths
 * that ends at the index page. The map holds views, so the compressed bytes must outlive the
 * catalog.
 */
#include "assets/catalog.h"

#include <array>

#include "assets/brotli.h"
#include "assets/content_type.h"
#include "assets/percent.h"
#include "logging/logging.h"

namespace talmo::assets {
namespace {

constexpr std::string_view kIndex = "/index.html";

std::string with_leading_slash(std::string path) {
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  return path;
}

}  // namespace

AssetCatalog::AssetCatalog(std::span<const EmbeddedAsset> assets) {
  for (const EmbeddedAsset& asset : assets) {
    // Of two paths that are equal once the slash is added, emplace keeps the first.
    bodies_.emplace(with_leading_slash(std::string(asset.path)), asset.brotli);
  }
}

std::optional<std::string> AssetCatalog::expand(std::string_view path) const {
  const auto found = bodies_.find(path);
  if (found == bodies_.end()) return std::nullopt;
  // A body that does not expand also gives nothing, and answer_page then tries its next path.
  return brotli_expand(found->second);
}

PageAnswer AssetCatalog::answer_page(std::string_view url_path) const {
  if (!url_path.empty() && url_path.back() == '/') url_path.remove_suffix(1);
  std::string requested = percent_decode(url_path);
  // "/" is already empty here and becomes the index; "/docs" is tried as "/docs", "/docs.html" and
  // "/docs/index.html".
  requested = requested.empty() ? std::string(kIndex) : with_leading_slash(std::move(requested));

  const std::array<std::string, 4> candidates = {requested, requested + ".html",
                                                 requested + "/index.html", std::string(kIndex)};
  PageAnswer answer;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (auto body = expand(candidates[i])) {
      // The type is taken before the next line moves the body away.
      answer.content_type = std::string(content_type_for(requested, *body));
      answer.body = *std::move(body);
      answer.found_path = candidates[i];
      return answer;
    }
    if (i + 1 < candidates.size()) {
      logging::logger("talmo_lib::assets")
          ->debug("asset not found: {}, trying {}", candidates[i], candidates[i + 1]);
    }
  }
  return answer;
}

}  // namespace talmo::assets
