// Test helpers for the start-up steps: the fixture word lists, values and whole states read back as
// JSON text, a migrated database to prepare, and a captured log target. Test-only; one test thread
// at a time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <nlohmann/json.hpp>

#include "db/pool.h"
#include "db/sqlite.h"
#include "decks_data/embedded_lists.h"
#include "logging/logging.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"

namespace talmo::seed::testing {

// The small fixture lists under src/decks_data/testdata, in the stored format.
class FixtureLists {
 public:
  FixtureLists()
      : oxford_(read("oxford.json")),
        topics_(read("topic_decks.json")),
        toeic_(read("toeic_bands.json")),
        chinese_(read("chinese_hsk.json")) {}

  decks_data::DeckListTexts texts() const { return {oxford_, topics_, toeic_, chinese_}; }

 private:
  static std::string read(const std::string& name) {
    std::ifstream in(std::string(TALMO_DECKS_TESTDATA) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string oxford_, topics_, toeic_, chinese_;
};

// One CEFR entry in the stored form; phonetics "/br/" and "/am/", part of speech "noun".
inline nlohmann::ordered_json oxford_entry(const std::string& word, const std::string& cefr,
                                           const nlohmann::json& example = nullptr,
                                           const nlohmann::json& example_vi = nullptr) {
  return {{"word", word},       {"type", "noun"},          {"cefr", cefr},
          {"phon_br", "/br/"},  {"phon_n_am", "/am/"},     {"meaning_vi", "nghĩa " + word},
          {"example", example}, {"example_vi", example_vi}};
}

// The first column of the first row of `sql` as text (write `json_array(...)` to read several).
inline std::string value(db::Connection& connection, const std::string& sql) {
  const std::vector<std::string> found = ::talmo::testing::column_texts(connection, sql);
  return found.empty() ? "<no row>" : found.front();
}

inline void execute(db::Connection& connection, const std::string& sql) {
  const Status done = connection.execute(sql);
  ASSERT_TRUE(done) << sql << ": " << done.error().message();
}

// Everything the start-up steps write, as text: cards (without the creation times the database's
// clock sets, and with random UIDs reduced to their presence), decks and the refresh flag.
inline std::vector<std::string> seeded_state(db::Connection& connection) {
  std::vector<std::string> state = ::talmo::testing::column_texts(
      connection,
      "SELECT json_array(id, word, meaning, example, example_vi, phon_br, phon_n_am, pos, "
      "uk_audio, us_audio, image, pinyin, tone_marks, deck_id, deleted_at, sync_dirty, "
      "CASE WHEN deck_id IN (SELECT id FROM decks WHERE is_builtin = 1) THEN uid "
      "ELSE uid IS NOT NULL END) FROM vocab_cards ORDER BY id");
  for (const char* sql : {"SELECT json_array(id, level, is_active, is_archived) FROM decks",
                          "SELECT json_array('refresh', done) FROM chinese_example_refresh",
                          "SELECT json_array('scheduled', COUNT(*)) FROM srs_state"}) {
    for (std::string& row : ::talmo::testing::column_texts(connection, sql)) {
      state.push_back(std::move(row));
    }
  }
  return state;
}

// As above, on a connection borrowed from `pool`.
inline std::vector<std::string> seeded_state(db::DbPool& pool) {
  auto lease = pool.acquire();
  EXPECT_TRUE(lease);
  return lease ? seeded_state(**lease) : std::vector<std::string>{};
}

// Runs `sql` on a connection borrowed from `pool`. Gives Database.
inline Status execute_on(db::DbPool& pool, const std::string& sql) {
  auto lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  return (*lease)->execute(sql);
}

// A migrated database with one borrowed connection `c_`, and a pinned clock.
class MigratedDbTest : public ::testing::Test {
 protected:
  ::talmo::testing::FakeClock clock_{TimePoint{std::chrono::milliseconds(1'780'000'000'250)}};
  ::talmo::testing::MigratedDb db_;
  db::PooledConnection lease_ = db_.connection();
  db::Connection& c_ = *lease_;
};

// Collects what one log target writes while it lives.
class CapturedLog {
 public:
  explicit CapturedLog(const std::string& target)
      : logger_(logging::logger(target)),
        sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)),
        level_(logger_->level()) {
    sink_->set_pattern("%l %v");
    logger_->sinks().push_back(sink_);
    logger_->set_level(spdlog::level::trace);
  }
  ~CapturedLog() {
    auto& sinks = logger_->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    logger_->set_level(level_);
  }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::vector<std::string> lines() const {
    std::vector<std::string> lines = sink_->last_formatted();
    for (std::string& line : lines) {
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    }
    return lines;
  }

 private:
  std::shared_ptr<spdlog::logger> logger_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
  spdlog::level::level_enum level_;
};

}  // namespace talmo::seed::testing
