// First start of the program's database: migrations plus the start-up steps, with the built-in
// lists, or synthetic lists of the same sizes (about 15,000 cards) in a build without list files;
// and the start after the lists changed, on an install seeded from them.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/open.h"
#include "decks_data/embedded_lists.h"
#include "seed/deck_list_upgrade.h"
#include "seed/startup_sequence.h"
#include "testing/temp_dir.h"
#include "time/clock.h"

namespace talmo::seed {
namespace {

// Entries with texts of typical length, grouped by level as the stored lists are.
std::string synthetic_list(
    int count, const std::vector<std::string>& levels,
    const std::function<nlohmann::ordered_json(int, const std::string&)>& entry) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back(entry(i, levels[static_cast<std::size_t>(i) * levels.size() / count]));
  }
  return list.dump(2);
}

struct SyntheticLists {
  std::string oxford = synthetic_list(5030, {"a1", "a2", "b1", "b2", "c1"}, [](int i, auto& level) {
    return nlohmann::ordered_json{{"word", fmt::format("word{}", i)},
                                  {"type", "noun"},
                                  {"cefr", level},
                                  {"phon_br", "/ˈwɜːdz/"},
                                  {"phon_n_am", "/ˈwɝːdz/"},
                                  {"definition", std::string(120, 'd')},
                                  {"meaning_vi", "nghĩa của từ, nghĩa khác"},
                                  {"example", "This is an example sentence for the word."},
                                  {"example_vi", "Đây là một câu ví dụ cho từ này."}};
  });
  std::string topics =
      synthetic_list(604, {"accounting", "law", "art", "education"}, [](int i, auto& topic) {
        return nlohmann::ordered_json{{"topic", topic},
                                      {"word", fmt::format("term{}", i)},
                                      {"type", "noun"},
                                      {"phon_br", "/tɜːm/"},
                                      {"phon_n_am", "/tɝːm/"},
                                      {"definition", std::string(80, 'd')},
                                      {"example", "The term appears in this sentence."},
                                      {"meaning_vi", "thuật ngữ"},
                                      {"example_vi", "Thuật ngữ xuất hiện trong câu này."}};
      });
  std::string toeic = synthetic_list(3918, {"400", "500", "600", "700"}, [](int i, auto& band) {
    return nlohmann::ordered_json{{"word", fmt::format("toeic{}", i)},
                                  {"slug", "s"},
                                  {"band", std::stoi(band)},
                                  {"pos", "verb"},
                                  {"meaning_vi", "nghĩa"},
                                  {"example", "We use this word at work every day."},
                                  {"example_vi", "Chúng tôi dùng từ này mỗi ngày."},
                                  {"phon_br", nullptr},
                                  {"phon_n_am", "/wɝːd/"}};
  });
  std::string chinese = synthetic_list(
      4994, {"hsk1", "hsk2", "hsk3", "hsk4", "hsk5", "hsk6"}, [](int i, auto& level) {
        return nlohmann::ordered_json{{"level", level},        {"word", fmt::format("词{}", i)},
                                      {"meaning_vi", "nghĩa"}, {"pinyin", "cí yǔ"},
                                      {"tone_marks", "2 3"},   {"us_audio", nullptr},
                                      {"image", nullptr},      {"example", "这是一个例句。"}};
      });
};

// The built-in lists, or `synthetic` in a build without list files; labels `state` with which.
decks_data::DeckListTexts full_lists(const SyntheticLists& synthetic, benchmark::State& state) {
  decks_data::DeckListTexts lists = decks_data::embedded_deck_lists();
  const bool built_in = lists.oxford.size() > 2;
  if (!built_in) {
    lists = {synthetic.oxford, synthetic.topics, synthetic.toeic, synthetic.chinese, 1};
  }
  state.SetLabel(built_in ? "built-in lists" : "synthetic lists");
  return lists;
}

// What a start runs: the full lists, the real clock and the start-up steps made of them. The steps
// hold the lists and the clock by reference, so this stays where it was made.
struct StartInputs {
  explicit StartInputs(benchmark::State& state)
      : lists(full_lists(synthetic, state)), steps(seed_and_repair_steps(lists, clock)) {}
  StartInputs(const StartInputs&) = delete;
  StartInputs& operator=(const StartInputs&) = delete;

  const SyntheticLists synthetic;
  const decks_data::DeckListTexts lists;
  const SystemClock clock;
  const std::vector<db::StartupStep> steps;
};

// An install in `folder` seeded by a first start, or null once `state` is skipped with its error.
std::shared_ptr<db::DbPool> seeded_install(benchmark::State& state,
                                           const std::filesystem::path& folder,
                                           const StartInputs& inputs) {
  auto pool = db::open_database(folder, inputs.steps);
  if (!pool) {
    state.SkipWithError(pool.error().message().c_str());
    return nullptr;
  }
  return std::move(pool).value();
}

void BM_FirstStartWithFullLists(benchmark::State& state) {
  const StartInputs inputs(state);
  std::vector<std::unique_ptr<testing::TempDir>> dirs;
  std::vector<std::shared_ptr<db::DbPool>> pools;
  for (auto _ : state) {
    state.PauseTiming();
    dirs.push_back(std::make_unique<testing::TempDir>());
    state.ResumeTiming();
    auto pool = db::open_database(dirs.back()->path() / "app", inputs.steps);
    if (!pool) {
      state.SkipWithError(pool.error().message().c_str());
      break;
    }
    pools.push_back(std::move(pool).value());
  }
  pools.clear();
}
BENCHMARK(BM_FirstStartWithFullLists)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every card of every list compared with its deck's, on an install seeded from the same lists
// under another version: the most a start after a list change reads (a change writes only the
// cards that differ).
void BM_DeckListUpgradeOfASeededInstall(benchmark::State& state) {
  const StartInputs inputs(state);
  const testing::TempDir dir;
  const std::shared_ptr<db::DbPool> pool = seeded_install(state, dir.path(), inputs);
  if (!pool) return;
  auto lease = pool->acquire();
  if (!lease) {
    state.SkipWithError(lease.error().message().c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const Status reset = (*lease)->execute("PRAGMA user_version = 0");
    state.ResumeTiming();
    Status upgraded = reset ? upgrade_builtin_decks(**lease, inputs.lists) : reset;
    if (!upgraded) {
      state.SkipWithError(upgraded.error().message().c_str());
      break;
    }
  }
}
BENCHMARK(BM_DeckListUpgradeOfASeededInstall)->Unit(benchmark::kMillisecond)->Iterations(5);

// A start after the first: the database opened with every start-up step on an install already
// seeded from the same lists, what each warm start waits for before its windows show.
void BM_LaterStartOfASeededInstall(benchmark::State& state) {
  const StartInputs inputs(state);
  const testing::TempDir dir;
  // Closed before the timed starts, as the first start's program is.
  if (!seeded_install(state, dir.path(), inputs)) return;
  for (auto _ : state) {
    auto pool = db::open_database(dir.path(), inputs.steps);
    if (!pool) {
      state.SkipWithError(pool.error().message().c_str());
      break;
    }
  }
}
BENCHMARK(BM_LaterStartOfASeededInstall)->Unit(benchmark::kMillisecond);

// One start-up step of that start at a time, on the seeded install.
void BM_LaterStartStep(benchmark::State& state) {
  const StartInputs inputs(state);
  const testing::TempDir dir;
  const std::shared_ptr<db::DbPool> pool = seeded_install(state, dir.path(), inputs);
  if (!pool) return;
  const db::StartupStep& step = inputs.steps.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(std::string(step.name));
  for (auto _ : state) {
    if (Status done = step.run(*pool); !done) {
      state.SkipWithError(done.error().message().c_str());
      break;
    }
  }
}
BENCHMARK(BM_LaterStartStep)->Unit(benchmark::kMillisecond)->DenseRange(0, 8);

}  // namespace
}  // namespace talmo::seed
