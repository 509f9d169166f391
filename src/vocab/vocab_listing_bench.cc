// "list_all_vocab" over 20,000 enrolled cards.
#include <benchmark/benchmark.h>

#include "import/vocab_import.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "time/format.h"
#include "vocab/vocab_listing.h"

namespace talmo::vocab {
namespace {

void BM_ListAllVocab20000(benchmark::State& state) {
  testing::MigratedDb db;
  const testing::FakeClock clock(from_unix_millis(1741305600000));
  std::vector<import::ImportRow> rows;
  for (int i = 0; i < 20'000; ++i) {
    rows.push_back({"word " + std::to_string(i), "nghia " + std::to_string(i),
                    "an example sentence " + std::to_string(i)});
  }
  if (!import::insert_vocab_row(db.pool(), clock, 6, rows)) state.SkipWithError("fill failed");
  for (auto _ : state) {
    const auto cards = list_all_vocab(db.pool());
    if (!cards || cards->size() != rows.size()) {
      state.SkipWithError("listing failed");
      break;
    }
    benchmark::DoNotOptimize(cards->data());
  }
}
BENCHMARK(BM_ListAllVocab20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo::vocab
