// One device pushes 10,000 review events and 2,000 user cards to the test web service over
// loopback; a second device pulls them, merges the cards, replays every card and logs the
// reviews. Reports the seconds of each half and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "db/query.h"
#include "sync/sync_device.h"
#include "time/format.h"

namespace talmo::testing {
namespace {

constexpr int kCards = 2000;
constexpr int kEventsPerCard = 5;
const TimePoint kStart = from_unix_millis(1784016000000);

// Fills `device` with the cards and their events, all waiting for upload.
Status fill_backlog(SyncDevice& device) {
  Result<db::PooledConnection> lease = device.db().pool().acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  for (int card = 0; card < kCards; ++card) {
    const std::string uid = "bench-card-" + std::to_string(card);
    if (Status s = db::run_statement(
            connection,
            "INSERT INTO vocab_cards (word, meaning, example, deck_id, uid, client_updated_at, "
            "sync_dirty) VALUES (?1, 'một nghĩa khá dài cho thẻ', 'An example sentence.', 6, ?2, "
            "'2026-07-01T10:00:00.000Z', 1)",
            "word " + std::to_string(card), uid);
        !s) {
      return s;
    }
    for (int event = 0; event < kEventsPerCard; ++event) {
      const std::string at = format_timestamp_millis(kStart + std::chrono::minutes(card) +
                                                     std::chrono::hours(24 * event));
      if (Status s = db::run_statement(
              connection,
              "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, reward_xp, "
              "occurred_at, needs_push) VALUES (?1, 'review', ?2, ?3, 5, ?4, 1)",
              uid + "-" + std::to_string(event), uid, 1 + (card + event) % 4, at);
          !s) {
        return s;
      }
    }
  }
  return transaction->commit();
}

std::int64_t peak_resident_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6));
  }
  return 0;
}

void BM_SyncPushThenPull(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Torn down after the timed part, with the loop's scope.
    fake_service::FakeService service;
    if (service.start() <= 0) {
      state.SkipWithError("the test web service did not start");
      break;
    }
    service.add_user("bench@example.com", "pw");
    SyncDevice pusher(service, "bench@example.com", "device-a", kStart);
    SyncDevice puller(service, "bench@example.com", "device-b", kStart);
    if (!fill_backlog(pusher)) {
      state.SkipWithError("filling the backlog failed");
      break;
    }
    std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak count here
    state.ResumeTiming();

    const auto pushed_at = std::chrono::steady_clock::now();
    const sync::CycleStatus pushed = pusher.sync();
    const auto pulled_at = std::chrono::steady_clock::now();
    const sync::CycleStatus pulled = puller.sync();
    const auto done_at = std::chrono::steady_clock::now();
    if (!pushed || !pulled) {
      state.SkipWithError((pushed ? pulled : pushed).error().debug().c_str());
      break;
    }
    state.counters["push_s"] = std::chrono::duration<double>(pulled_at - pushed_at).count();
    state.counters["pull_s"] = std::chrono::duration<double>(done_at - pulled_at).count();
    state.counters["peak_rss_MiB"] = static_cast<double>(peak_resident_kib()) / 1024.0;
  }
}
BENCHMARK(BM_SyncPushThenPull)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace talmo::testing
