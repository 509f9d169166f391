// What the packed web interface costs to serve: expanding every script, style and page of the
// table once, an upper bound of the Brotli work both windows' first loads do on the UI thread.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "assets/catalog.h"
#include "assets/embedded.h"

namespace talmo::assets {
namespace {

void BM_ExpandEveryScriptStyleAndPage(benchmark::State& state) {
  const AssetCatalog catalog(embedded_assets());
  std::vector<std::string_view> paths;
  for (const EmbeddedAsset& asset : embedded_assets()) {
    if (asset.path.ends_with(".js") || asset.path.ends_with(".css") ||
        asset.path.ends_with(".html")) {
      paths.push_back(asset.path);
    }
  }
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string_view path : paths) {
      const std::optional<std::string> body = catalog.expand(path);
      bytes += static_cast<std::int64_t>(body ? body->size() : 0);
      benchmark::DoNotOptimize(body);
    }
  }
  state.SetBytesProcessed(bytes);
  state.counters["files"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_ExpandEveryScriptStyleAndPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo::assets
