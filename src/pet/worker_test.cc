/*
 * Drives both workers with a fake timer and clock against a migrated database, and reads the
 * results from the captured events and the pet row. Most tests advance the timer to just before or
 * exactly onto a tick and count the events; others call a tick directly to check its arithmetic.
 * The first test covers the tick grid by itself, without a database. The starting hunger is the 80
 * that the migrated row holds.
 */
#include "pet/worker.h"

#include <gtest/gtest.h>

#include "pause/pause.h"
#include "testing/column_texts.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_clock.h"
#include "testing/fake_task_timer.h"
#include "testing/learning_rows.h"
#include "testing/log_capture.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::exec;

TEST(NextTick, KeepsTheGridAndSkipsMissedTicks) {
  const SteadyTime t0{};
  const SteadyDuration period = seconds(60);
  struct Row {
    std::string name;
    SteadyDuration fired_after;
    SteadyDuration next;
  };
  // Ticks stay on multiples of 60 s from t0 whatever the delay. Fired at 3601 s, the next one is
  // at 3660 s, and the missed ones are not made up. Fired exactly at 60 s, the next must be later,
  // so it is 120 s.
  const std::vector<Row> cases = {
      {"on time", seconds(0), seconds(60)},
      {"a little late", seconds(10), seconds(60)},
      {"exactly one period late", seconds(60), seconds(120)},
      {"an hour late", hours(1) + seconds(1), hours(1) + seconds(60)},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(next_tick(t0, period, t0 + row.fired_after), t0 + row.next);
  }
}

class WorkerTest : public ::testing::Test {
 protected:
  // Returns the payloads of one event in the order they were sent, so back() is the latest.
  std::vector<std::string> emitted(std::string_view event) const {
    std::vector<std::string> payloads;
    for (const auto& [name, payload] : app_.events()) {
      if (name == event) payloads.push_back(payload.dump());
    }
    return payloads;
  }
  void set_hunger(double hunger) {
    exec(*connection_, "UPDATE pet_state SET hunger_level = ?1", hunger);
  }

  testing::MigratedDb db_;
  // Taken from db_, so it must be declared after it; members are destroyed in reverse order and
  // the connection goes first.
  db::PooledConnection connection_ = db_.connection();
  // This instant is 2025-03-17T12:00:00Z, the text expected in updated_at below.
  testing::FakeClock clock_{from_unix_millis(1742212800000)};
  testing::FakeAppHandle app_;
  std::shared_ptr<testing::FakeTaskTimer> timer_ = std::make_shared<testing::FakeTaskTimer>();
};

TEST_F(WorkerTest, HungerWorkerTicksAfterThreeSecondsThenEveryFiveMinutes) {
  start_hunger_worker(timer_, app_, db_.shared_pool(), clock_);
  timer_->advance(milliseconds(2999));
  EXPECT_TRUE(emitted(kHungerUpdateEvent).empty());
  timer_->advance(milliseconds(1));
  EXPECT_EQ(emitted(kHungerUpdateEvent).size(), 1u);
  timer_->advance(seconds(299));
  EXPECT_EQ(emitted(kHungerUpdateEvent).size(), 1u);
  // The first second completes the 300 s period, and the other 600 s bring two more ticks: four in
  // all, at 3, 303, 603 and 903 s.
  timer_->advance(seconds(1) + seconds(300 * 2));
  EXPECT_EQ(emitted(kHungerUpdateEvent).size(), 4u);
  // Four ticks of 0.2 take 80 down to 79.2; rounding hides the small error of repeated binary
  // subtraction.
  EXPECT_EQ(testing::column_texts(*connection_, "SELECT ROUND(hunger_level, 6) FROM pet_state"),
            std::vector<std::string>{"79.2"});
}

TEST_F(WorkerTest, AnHourAsleepCostsOneDecay) {
  start_hunger_worker(timer_, app_, db_.shared_pool(), clock_);
  timer_->advance(seconds(3));
  // The stall stands for an hour in which no tick could run; it must yield one late tick, not
  // twelve.
  timer_->stall(hours(1));
  EXPECT_EQ(emitted(kHungerUpdateEvent).size(), 2u);
  // Back on the grid of the first tick: the next one comes 300 s after the wake-up tick.
  timer_->advance(seconds(299));
  EXPECT_EQ(emitted(kHungerUpdateEvent).size(), 2u);
  timer_->advance(seconds(1));
  EXPECT_EQ(emitted(kHungerUpdateEvent).size(), 3u);
}

TEST_F(WorkerTest, DecayStopsAtZeroAndFlagsTheHungryLine) {
  struct Row {
    double before;
    std::string payload;
  };
  // 0.1 is less than one tick's 0.2 and must stop at 0. 40.2 lands on 40.0, which already asks for
  // a quiz because the threshold is inclusive.
  for (const Row& row : {Row{0.1, R"({"hunger_level":0.0,"trigger_quiz":true})"},
                         Row{40.2, R"({"hunger_level":40.0,"trigger_quiz":true})"},
                         Row{50.0, R"({"hunger_level":49.8,"trigger_quiz":false})"},
                         Row{0.0, R"({"hunger_level":0.0,"trigger_quiz":true})"}}) {
    SCOPED_TRACE(row.before);
    set_hunger(row.before);
    hunger_decay_tick(app_, db_.pool(), clock_);
    EXPECT_EQ(emitted(kHungerUpdateEvent).back(), row.payload);
  }
  EXPECT_EQ(testing::column_texts(*connection_, "SELECT updated_at FROM pet_state"),
            std::vector<std::string>{"2025-03-17T12:00:00Z"});
}

TEST_F(WorkerTest, FromEightyTheTwoHundredthTickIsTheFirstHungryOne) {
  int ticks = 0;
  while (true) {
    hunger_decay_tick(app_, db_.pool(), clock_);
    ++ticks;
    if (emitted(kHungerUpdateEvent).back().find("\"trigger_quiz\":true") != std::string::npos)
      break;
  }
  // Going from 80 to 40 in steps of 0.2 takes 200 ticks. Each tick subtracts from the stored
  // value, so the test also covers the rounding that builds up on the way.
  EXPECT_EQ(ticks, 200);
}

TEST_F(WorkerTest, PausedPetStaysFullAndTheWatcherIsSilent) {
  start_hunger_worker(timer_, app_, db_.shared_pool(), clock_);
  // The watcher gets its own timer so that each worker can be advanced separately.
  auto watcher_timer = std::make_shared<testing::FakeTaskTimer>();
  start_due_card_watcher(watcher_timer, app_, db_.shared_pool(), clock_);
  exec(*connection_, "UPDATE pet_state SET is_paused = 1");
  // Both advances cover four due ticks, so the silence comes from the pause and not from the
  // schedule.
  timer_->advance(seconds(3 + 300 * 3));
  watcher_timer->advance(seconds(5 + 60 * 3));
  EXPECT_TRUE(app_.events().empty());
  EXPECT_EQ(testing::column_texts(*connection_, "SELECT hunger_level FROM pet_state"),
            std::vector<std::string>{"80.0"});

  exec(*connection_, "UPDATE pet_state SET is_paused = 0");
  // The watcher was never stopped, so its next tick after the pause reports again; with no cards
  // the reason is the empty vocabulary.
  watcher_timer->advance(seconds(60));
  EXPECT_EQ(emitted(kDueCardReadyEvent),
            std::vector<std::string>{
                R"({"has_due":false,"no_card_reason":"empty_vocab","next_due_at":null})"});
}

TEST_F(WorkerTest, WatcherReportsEveryMinuteWhileACardIsDue) {
  const std::int64_t id = testing::add_card(*connection_, {.word = "due"});
  // Due an hour before the fake clock's time, so the card is already waiting.
  testing::set_schedule(*connection_, id, {.due_date = "2025-03-17T11:00:00Z", .state = 2});
  start_due_card_watcher(timer_, app_, db_.shared_pool(), clock_);
  // One tick at 5 s and nine more a minute apart give ten events, although the status never
  // changes.
  timer_->advance(seconds(5 + 60 * 9));
  const std::vector<std::string> events = emitted(kDueCardReadyEvent);
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events.back(), R"({"has_due":true,"no_card_reason":null,"next_due_at":null})");
}

TEST_F(WorkerTest, AFailedTickIsLoggedAndTheNextOneWorks) {
  const testing::LogCapture errors("talmo_lib::pet::worker");
  start_due_card_watcher(timer_, app_, db_.shared_pool(), clock_);
  // Renaming the table makes the queries on it fail; renaming it back lets the same running worker
  // succeed on its next tick.
  exec(*connection_, "ALTER TABLE pet_state RENAME TO pet_state_away");
  timer_->advance(seconds(5));
  EXPECT_TRUE(app_.events().empty());
  EXPECT_NE(errors.lines().find("error talmo_lib::pet::worker: due card check failed: Database "
                                "error: "),
            std::string::npos);
  exec(*connection_, "ALTER TABLE pet_state_away RENAME TO pet_state");
  timer_->advance(seconds(60));
  EXPECT_EQ(emitted(kDueCardReadyEvent).size(), 1u);
}

}  // namespace
}  // namespace talmo::pet
