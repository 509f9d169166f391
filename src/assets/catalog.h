// AssetCatalog: the web interface's files, Brotli-compressed, looked up by URL path and expanded
// on every request (no cache). Immutable after construction; safe to share between threads.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talmo::assets {

struct EmbeddedAsset {
  std::string_view path;    // URL path with a leading "/"
  std::string_view brotli;  // the compressed body; two paths may share one
};

struct PageAnswer {
  std::string body;
  std::string content_type;
  std::string found_path;
};

class AssetCatalog {
 public:
  explicit AssetCatalog(std::span<const EmbeddedAsset> assets);

  // The expanded bytes of `path`, or nothing when no asset has that path.
  std::optional<std::string> expand(std::string_view path) const;

  // Answers a page request: drops one trailing "/", percent-decodes, then tries the path, the path
  // + ".html", the path + "/index.html" and finally "/index.html". The type follows the requested
  // path. An empty body when not even "/index.html" exists.
  PageAnswer answer_page(std::string_view url_path) const;

 private:
  std::map<std::string, std::string_view, std::less<>> bodies_;
};

}  // namespace talmo::assets
