// An address a page asks the two schemes for: the program's own pages, and files of the audio
// cache (served only from inside it).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "assets/brotli.h"
#include "assets/catalog.h"
#include "assets/local_files.h"
#include "assets/percent.h"

namespace {

// An empty cache folder of this run.
const std::filesystem::path& scope_root() {
  static const std::filesystem::path root = [] {
    char pattern[] = "/tmp/talmo-asset-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::filesystem::path(made != nullptr ? made : "/nonexistent");
  }();
  return root;
}

// The program's pages in small: a page, a script, a nested folder's page.
const talmo::assets::AssetCatalog& catalog() {
  static const std::string page = talmo::assets::brotli_compress("<html>page</html>");
  static const std::string script = talmo::assets::brotli_compress("console.log(1)");
  static const talmo::assets::EmbeddedAsset assets[] = {
      {"/index.html", page}, {"/assets/index-abc.js", script}, {"/docs/index.html", page}};
  static const talmo::assets::AssetCatalog packed(assets);
  return packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  (void)talmo::assets::percent_decode(address);
  (void)talmo::assets::resolve_local_file(scope_root(), address);
  (void)catalog().answer_page(address);
  return 0;
}
