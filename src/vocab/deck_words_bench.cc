// Opening the word table of the largest built-in deck (HSK 6: 2,500 cards, each with its pinyin)
// among all 14,747 built-in cards: the first page, a search over the deck, and a search by pinyin
// typed joined and without tones. Run with
// --benchmark_filter=DeckWords; each repetition is one opening, so the aggregates give the
// median and the 99th percentile of an opening.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "import/vocab_import.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "time/format.h"
#include "vocab/deck_words.h"

namespace talmo::vocab {
namespace {

constexpr int kAllBuiltinCards = 14'747;
constexpr int kLargestDeck = 2'500;
constexpr std::int64_t kOpenDeck = 1;
constexpr std::int64_t kOtherDeck = 6;

double percentile_99(const std::vector<double>& times) {
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
}

std::vector<import::ImportRow> rows(const std::string& prefix, int count) {
  std::vector<import::ImportRow> result;
  for (int i = 0; i < count; ++i) {
    result.push_back({prefix + std::to_string(i), "ngh\u0129a " + std::to_string(i),
                      "an example sentence " + std::to_string(i)});
  }
  return result;
}

void open_deck(benchmark::State& state, const std::string& search) {
  testing::MigratedDb db;
  const testing::FakeClock clock(from_unix_millis(1741305600000));
  if (!import::insert_vocab_row(db.pool(), clock, kOpenDeck, rows("word ", kLargestDeck)) ||
      !import::insert_vocab_row(db.pool(), clock, kOtherDeck,
                                rows("other ", kAllBuiltinCards - kLargestDeck))) {
    state.SkipWithError("fill failed");
    return;
  }
  if (!db.connection()->execute("UPDATE vocab_cards SET pinyin = 'w\u01D2 \u00E0i n\u01D0 ' || id"
                                " WHERE deck_id = " +
                                std::to_string(kOpenDeck))) {
    state.SkipWithError("pinyin failed");
    return;
  }
  for (auto _ : state) {
    const auto page = list_deck_vocab(db.pool(), {.deck_id = kOpenDeck, .search = search});
    if (!page || page->total != kLargestDeck) {
      state.SkipWithError("listing failed");
      break;
    }
    benchmark::DoNotOptimize(page->cards.data());
  }
}

void BM_DeckWordsFirstPage(benchmark::State& state) { open_deck(state, ""); }
void BM_DeckWordsSearch(benchmark::State& state) { open_deck(state, "ngh\u0129a 12"); }
void BM_DeckWordsPinyinSearch(benchmark::State& state) { open_deck(state, "woaini12"); }

// One opening a repetition, so that the aggregates are those of single openings.
void as_openings(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(200)
      ->ComputeStatistics("p99", percentile_99)
      ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_DeckWordsFirstPage)->Apply(as_openings);
BENCHMARK(BM_DeckWordsSearch)->Apply(as_openings);
BENCHMARK(BM_DeckWordsPinyinSearch)->Apply(as_openings);

}  // namespace
}  // namespace talmo::vocab
