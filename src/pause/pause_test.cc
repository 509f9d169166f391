/*
 * Runs the pause functions against a migrated database with a fake clock, a fake app handle and a
 * menu item that records its labels. The fixture holds its own connection to inspect and edit the
 * row, while the calls under test lease theirs from the same pool. Each test can therefore compare
 * the stored row, the emitted events and the labels after a call.
 */
#include "pause/pause.h"

#include <gtest/gtest.h>

#include <mutex>

#include "testing/column_texts.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::pause {
namespace {

using std::chrono::milliseconds;
using testing::exec;

constexpr std::int64_t kStartMs = 1742212800000;  // 2025-03-17T12:00:00Z

class RecordingPauseItem final : public host::PauseMenuItem {
 public:
  // Locked, as is texts(), so that labels may be set on one thread and read on another.
  void set_text(const std::string& text) override {
    std::lock_guard lock(mu_);
    texts_.push_back(text);
  }
  std::vector<std::string> texts() const {
    std::lock_guard lock(mu_);
    return texts_;
  }

 private:
  mutable std::mutex mu_;
  std::vector<std::string> texts_;
};

class PauseTest : public ::testing::Test {
 protected:
  Result<PauseOutcome> set(bool paused, host::PauseMenuItem* item) {
    return apply_pause(app_, db_.pool(), clock_, item, paused);
  }
  // The payloads of every "app://pause-changed" emitted so far.
  std::vector<std::string> payloads() const {
    std::vector<std::string> all;
    for (const auto& [name, payload] : app_.events()) {
      // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
      // void.
      EXPECT_EQ(name, kPauseChangedEvent);
      all.push_back(payload.dump());
    }
    return all;
  }
  std::vector<std::string> stored() {
    // IFNULL is needed because joining NULL with || would make the whole text NULL. The query has
    // no WHERE, so a one-element result also shows that there is just one row.
    return testing::column_texts(
        *connection_, "SELECT is_paused || ' ' || IFNULL(paused_at_ms, 'NULL') FROM pet_state");
  }

  testing::MigratedDb db_;
  // Declared after db_, so it is created after the database and released before it.
  db::PooledConnection connection_ = db_.connection();
  testing::FakeClock clock_{from_unix_millis(kStartMs)};
  testing::FakeAppHandle app_;
  RecordingPauseItem item_;
};

TEST_F(PauseTest, PauseAndResumeReportTheStartAndTheDuration) {
  const Result<PauseOutcome> paused = set(true, &item_);
  ASSERT_TRUE(paused);
  EXPECT_TRUE(paused->changed);
  EXPECT_EQ(stored(), std::vector<std::string>{"1 1742212800000"});
  clock_.advance(milliseconds(30000));
  // Pausing again after 30 seconds must leave the first start in place.
  const Result<PauseOutcome> again = set(true, &item_);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->changed);
  clock_.advance(milliseconds(60000));
  // 30000 + 60000 = 90000 ms since the first pause, the duration expected below; counting from the
  // repeated request would give 60000.
  ASSERT_TRUE(set(false, &item_));
  EXPECT_EQ(stored(), std::vector<std::string>{"0 NULL"});
  // Resuming when not paused reports a null duration, which is distinct from a pause that lasted
  // 0.
  ASSERT_TRUE(set(false, &item_));
  EXPECT_EQ(payloads(),
            (std::vector<std::string>{
                R"({"is_paused":true,"paused_at_ms":1742212800000,"pause_duration_ms":null})",
                R"({"is_paused":true,"paused_at_ms":1742212800000,"pause_duration_ms":null})",
                R"({"is_paused":false,"paused_at_ms":null,"pause_duration_ms":90000})",
                R"({"is_paused":false,"paused_at_ms":null,"pause_duration_ms":null})"}));
  // Four calls give four labels, the two that changed nothing included.
  EXPECT_EQ(item_.texts(),
            (std::vector<std::string>{"Ti\u1EBFp t\u1EE5c pet", "Ti\u1EBFp t\u1EE5c pet",
                                      "T\u1EA1m d\u1EEBng pet", "T\u1EA1m d\u1EEBng pet"}));
  // 12:00:00 plus 90 seconds, the moment of the resume.
  EXPECT_EQ(testing::column_texts(*connection_, "SELECT updated_at FROM pet_state"),
            std::vector<std::string>{"2025-03-17T12:01:30Z"});
}

TEST_F(PauseTest, ResumeWithoutAUsableStartLastsZero) {
  struct Row {
    std::string name;
    std::optional<std::int64_t> start;
  };
  for (const Row& row :
       {Row{"no stored start", std::nullopt}, Row{"start in the future", kStartMs + 5000}}) {
    SCOPED_TRACE(row.name);
    // The row is edited directly because apply_pause itself stores a start with every pause. Each
    // round needs this, since the resume before it cleared the flag.
    exec(*connection_, "UPDATE pet_state SET is_paused = 1, paused_at_ms = ?1", row.start);
    // The null item also covers a call without a menu item to relabel.
    const Result<PauseOutcome> resumed = set(false, nullptr);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->payload.pause_duration_ms, 0);
  }
}

TEST_F(PauseTest, MissingPetRowFailsWithoutEvent) {
  exec(*connection_, "DELETE FROM pet_state");
  const Result<PauseOutcome> paused = set(true, &item_);
  ASSERT_FALSE(paused);
  EXPECT_EQ(paused.error(), AppError::pet_not_found());
  EXPECT_TRUE(payloads().empty());
  EXPECT_TRUE(item_.texts().empty());
  // The same missing row that fails the change reads as a plain false here.
  const Result<bool> flag = load_is_paused(db_.pool());
  ASSERT_TRUE(flag);
  EXPECT_FALSE(*flag);
}

}  // namespace
}  // namespace talmo::pause
