// Two program cores started as the program starts (the built-in lists seeded) whose wizards chose
// differently: one a TOEIC band beside the seeded Starter deck, one the beginner level, which
// refills its Starter deck with other words. After the first learns and marks a word known, one
// sync brings the second the same learning and mastered cards and achievements, cards its own
// Starter deck never held included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "achievements/evaluate_achievements.h"
#include "db/startup_steps.h"
#include "decks/deck_activation_rule.h"
#include "feeding/mastery.h"
#include "feeding/new_words.h"
#include "review/submit_review.h"
#include "starter/starter_decks.h"
#include "stats/memory_strength.h"
#include "sync/sync_device.h"
#include "testing/column_texts.h"
#include "time/format.h"

namespace talmo::testing::wizard_choices {
namespace {

using std::chrono::minutes;

constexpr const char* kEmail = "learner@example.com";
const TimePoint kStart = from_unix_millis(1784016000000);
// Starter words of the seeded copy (the first 300 A1 words) that the beginner plan leaves out.
const std::vector<std::string> kOnlyInSeededStarter = {"everyone", "farm", "go"};

std::vector<std::string> rows(SyncDevice& device, const std::string& sql) {
  auto connection = device.db().connection();
  return column_texts(*connection, sql);
}

std::int64_t deck_id(SyncDevice& device, const std::string& level) {
  return std::stoll(rows(device, "SELECT id FROM decks WHERE level = '" + level + "'").at(0));
}

std::vector<std::int64_t> ids(SyncDevice& device, const std::string& sql) {
  std::vector<std::int64_t> found;
  for (const std::string& id : rows(device, sql)) found.push_back(std::stoll(id));
  return found;
}

class WizardChoicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(service_.start(), 0);
    service_.add_user(kEmail, "pw");
    const std::vector<db::StartupStep> start_up = db::startup_steps();
    toeic_ = std::make_unique<SyncDevice>(service_, kEmail, "device-toeic", kStart, start_up);
    beginner_ = std::make_unique<SyncDevice>(service_, kEmail, "device-beginner",
                                             kStart + minutes(1), start_up);
    ASSERT_TRUE(decks::apply_deck_activation_rule(toeic_->db().pool(),
                                                  deck_id(*toeic_, "toeic_700"), true));
    ASSERT_TRUE(starter::generate_starter_deck(beginner_->db().pool(), "en", "beginner"));
  }

  fake_service::FakeService service_;
  std::unique_ptr<SyncDevice> toeic_;
  std::unique_ptr<SyncDevice> beginner_;
};

TEST_F(WizardChoicesTest, TheSecondDeviceLearnsWhatTheFirstLearned) {
  const std::string starter_words =
      "SELECT word FROM vocab_cards WHERE deck_id = (SELECT id FROM decks WHERE level = "
      "'starter') AND word IN ('everyone', 'farm', 'go') ORDER BY word";
  ASSERT_EQ(rows(*toeic_, starter_words), kOnlyInSeededStarter);
  ASSERT_TRUE(rows(*beginner_, starter_words).empty());

  // Sixteen words: the three above, nine more of the Starter deck and four of TOEIC 700.
  const std::vector<std::int64_t> learned =
      ids(*toeic_,
          "SELECT id FROM (SELECT v.id, v.word FROM vocab_cards v JOIN decks d ON d.id = v.deck_id "
          "WHERE d.level = 'starter' AND v.word NOT IN ('everyone', 'farm', 'go') ORDER BY v.word "
          "LIMIT 9) UNION ALL SELECT id FROM (SELECT v.id FROM vocab_cards v JOIN decks d ON "
          "d.id = v.deck_id WHERE d.level = 'toeic_700' ORDER BY v.word LIMIT 4) UNION ALL "
          "SELECT v.id FROM vocab_cards v JOIN decks d ON d.id = v.deck_id WHERE d.level = "
          "'starter' AND v.word IN ('everyone', 'farm', 'go')");
  ASSERT_EQ(learned.size(), 16u);
  ASSERT_TRUE(feeding::enroll_words_for_learning(toeic_->db().pool(), toeic_->clock(), learned));
  for (int round = 0; round < 2; ++round) {  // the second Good graduates each card
    for (const std::int64_t card : learned) {
      toeic_->clock().advance(minutes(1));
      ASSERT_TRUE(review::submit_review(toeic_->db().pool(), toeic_->clock(), card, 3, {}));
    }
  }
  const std::int64_t go = ids(*toeic_,
                              "SELECT v.id FROM vocab_cards v JOIN decks d ON d.id = v.deck_id "
                              "WHERE d.level = 'starter' AND v.word = 'go'")
                              .at(0);
  ASSERT_TRUE(feeding::mark_card_mastered(toeic_->db().pool(), toeic_->clock(), go));
  ASSERT_TRUE(achievements::evaluate_achievements(toeic_->db().pool(), toeic_->clock()));

  ASSERT_TRUE(toeic_->sync());
  const sync::CycleStatus synced = beginner_->sync();
  ASSERT_TRUE(synced) << synced.error().debug();

  const struct {
    const char* name;
    std::string sql;
  } views[] = {
      {"learning",
       "SELECT v.uid || ' ' || v.word || ' ' || s.state || ' ' || s.reps || ' ' || "
       "s.stability || ' ' || s.due_date FROM srs_state s JOIN vocab_cards v ON "
       "v.id = s.card_id WHERE s.mastered_at IS NULL ORDER BY v.uid"},
      {"mastered",
       "SELECT v.uid || ' ' || v.word || ' ' || s.mastered_at FROM srs_state s "
       "JOIN vocab_cards v ON v.id = s.card_id WHERE s.mastered_at IS NOT NULL "
       "ORDER BY v.uid"},
      {"achievements", "SELECT key FROM achievement_unlocks ORDER BY key"},
      {"history", "SELECT sync_event_id FROM review_log ORDER BY 1"},
      {"pet", "SELECT exp || ' ' || level FROM pet_state"},
  };
  for (const auto& view : views) {
    SCOPED_TRACE(view.name);
    EXPECT_FALSE(rows(*toeic_, view.sql).empty());
    EXPECT_EQ(rows(*beginner_, view.sql), rows(*toeic_, view.sql));
  }
  EXPECT_EQ(rows(*beginner_,
                 "SELECT word FROM vocab_cards WHERE uid IN (SELECT card_uid FROM "
                 "sync_outbox) AND deck_id = (SELECT id FROM decks WHERE level = "
                 "'starter') AND word IN ('everyone', 'farm', 'go') ORDER BY word"),
            kOnlyInSeededStarter);

  // The TOEIC deck is off on the second device: its cards keep their schedules and count once
  // the learner switches it on.
  ASSERT_TRUE(decks::apply_deck_activation_rule(beginner_->db().pool(),
                                                deck_id(*beginner_, "toeic_700"), true));
  const auto strength = [](SyncDevice& device) {
    Result<stats::MemoryStrength> found = stats::get_memory_strength(device.db().pool());
    EXPECT_TRUE(found);
    return found ? *found : stats::MemoryStrength{};
  };
  EXPECT_EQ(strength(*beginner_), strength(*toeic_));
  EXPECT_EQ(strength(*toeic_).mastered, 1);
}

}  // namespace
}  // namespace talmo::testing::wizard_choices
