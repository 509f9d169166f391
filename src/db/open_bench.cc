// Start-up cost of the database: a first start (create and migrate) and a later one (all 34
// migrations already recorded). No start-up steps run here.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "db/open.h"
#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

void BM_OpenAndMigrateFreshDatabase(benchmark::State& state) {
  // Folders and pools are cleaned up after the timed loop, pools first.
  std::vector<std::unique_ptr<testing::TempDir>> dirs;
  std::vector<std::shared_ptr<DbPool>> pools;
  for (auto _ : state) {
    state.PauseTiming();
    dirs.push_back(std::make_unique<testing::TempDir>());
    state.ResumeTiming();
    Result<std::shared_ptr<DbPool>> pool = open_database(dirs.back()->path() / "app", {});
    if (!pool) {
      state.SkipWithError(pool.error().message().c_str());
      break;
    }
    pools.push_back(std::move(pool).value());
  }
  pools.clear();
}
BENCHMARK(BM_OpenAndMigrateFreshDatabase)->Unit(benchmark::kMillisecond);

void BM_OpenUpToDateDatabase(benchmark::State& state) {
  testing::TempDir dir;
  if (!open_database(dir.path(), {})) state.SkipWithError("first open failed");
  for (auto _ : state) {
    Result<std::shared_ptr<DbPool>> pool = open_database(dir.path(), {});
    if (!pool) {
      state.SkipWithError(pool.error().message().c_str());
      break;
    }
  }
}
BENCHMARK(BM_OpenUpToDateDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo::db
