// "list_all_vocab" over 20,000 enrolled cards, and the learning list of "get_my_vocab" over the
// 75,685 cards a 1.9 MB file imports: whole (with its JSON reply), and one page of it, at a
// position, after a card and searched, as the learning tab asks for it.
#include <benchmark/benchmark.h>

#include "import/vocab_import.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "time/format.h"
#include "vocab/vocab_listing.h"

namespace talmo::vocab {
namespace {

constexpr int kImportedWords = 75'685;

std::vector<import::ImportRow> rows(int count) {
  std::vector<import::ImportRow> result;
  for (int i = 0; i < count; ++i) {
    result.push_back({"word " + std::to_string(i), "nghia " + std::to_string(i),
                      "an example sentence " + std::to_string(i)});
  }
  return result;
}

void BM_ListAllVocab20000(benchmark::State& state) {
  testing::MigratedDb db;
  const testing::FakeClock clock(from_unix_millis(1741305600000));
  const auto filled = rows(20'000);
  if (!import::insert_vocab_row(db.pool(), clock, 6, filled)) state.SkipWithError("fill failed");
  for (auto _ : state) {
    const auto cards = list_all_vocab(db.pool());
    if (!cards || cards->size() != filled.size()) {
      state.SkipWithError("listing failed");
      break;
    }
    benchmark::DoNotOptimize(cards->data());
  }
}
BENCHMARK(BM_ListAllVocab20000)->Unit(benchmark::kMillisecond);

// `page`: nothing for the whole reply, else the page asked for; the reply is written as JSON.
void learning_list(benchmark::State& state, const std::optional<MyVocabPageQuery>& page) {
  testing::MigratedDb db;
  const testing::FakeClock clock(from_unix_millis(1741305600000));
  if (!import::insert_vocab_row(db.pool(), clock, 6, rows(kImportedWords))) {
    state.SkipWithError("fill failed");
    return;
  }
  std::size_t reply_bytes = 0;
  for (auto _ : state) {
    const auto stats = get_my_vocab(
        db.pool(), clock, []() -> Result<std::int64_t> { return 0; }, page);
    if (!stats || stats->learning_cards.empty()) {
      state.SkipWithError("listing failed");
      break;
    }
    reply_bytes = Json(*stats).dump().size();
  }
  state.counters["reply_bytes"] = static_cast<double>(reply_bytes);
}

void BM_MyVocabLearningWhole75k(benchmark::State& state) { learning_list(state, std::nullopt); }
void BM_MyVocabLearningPage75k(benchmark::State& state) {
  learning_list(state, MyVocabPageQuery{.offset = 40'000});
}
void BM_MyVocabLearningAfter75k(benchmark::State& state) {
  // The imported cards share one due time: the page starts among them, by id.
  learning_list(state, MyVocabPageQuery{.after = MyVocabPlace{"2025-03-07T00:00:00Z", 40'000}});
}
void BM_MyVocabLearningSearch75k(benchmark::State& state) {
  learning_list(state, MyVocabPageQuery{.search = "NGHIA 12"});
}
BENCHMARK(BM_MyVocabLearningWhole75k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyVocabLearningPage75k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyVocabLearningAfter75k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyVocabLearningSearch75k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo::vocab
