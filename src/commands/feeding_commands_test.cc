/*
 * Runs the feeding command handlers directly, without a dispatcher, against a migrated database, a
 * fixed clock and a fake app. The fixture registers the pool as a managed state, and its call
 * helper looks a handler up by name and returns what it answers. The tests check the names, the
 * optional tray item and the optional answer time.
 */
#include "commands/feeding_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "commands/command_names.h"
#include "host/pause_menu_item.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::commands {
namespace {

// Records each label it is given, so a test can check both the texts and how often the label was
// set.
class LabelItem final : public host::PauseMenuItem {
 public:
  void set_text(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class FeedingCommandsTest : public ::testing::Test {
 protected:
  FeedingCommandsTest() { states_.manage(db_.shared_pool()); }

  // Returns the handler's own Reply, which suits commands that answer at once rather than through
  // the responder.
  Reply call(std::string_view name, const Json& args) {
    const auto found = std::find_if(commands_.begin(), commands_.end(),
                                    [name](const Command& c) { return c.name == name; });
    EXPECT_NE(found, commands_.end()) << name;
    ArgReader reader(name, args, states_);
    CommandContext context{reader, app_, runtime_, {}};
    return found->handler(context);
  }

  testing::MigratedDb db_;
  testing::FakeClock clock_{from_unix_millis(1742212800000)};
  testing::FakeAppHandle app_;
  ManagedStates states_;
  runtime::Runtime runtime_{1};
  // The handlers keep a pointer to clock_, so clock_ must stay declared above this member: it is
  // then built first and destroyed last.
  const std::vector<Command> commands_ = feeding_commands(clock_);
};

TEST_F(FeedingCommandsTest, EveryCommandIsAKnownNameRegisteredOnce) {
  std::set<std::string_view> seen;
  for (const Command& command : commands_) {
    SCOPED_TRACE(command.name);
    EXPECT_NE(std::find(kCommandNames.begin(), kCommandNames.end(), command.name),
              kCommandNames.end());
    // insert reports false for a name already in the set, which is how a duplicate shows up.
    EXPECT_TRUE(seen.insert(command.name).second);
  }
}

TEST_F(FeedingCommandsTest, SetPauseRelabelsTheTrayItemOnlyWhenOneIsRegistered) {
  EXPECT_EQ(call("set_pause", {{"paused", true}}).value, nullptr);
  auto item = std::make_shared<LabelItem>();
  // States are keyed by the static type given to manage. Without the cast the item would be filed
  // under LabelItem and a lookup of PauseMenuItem would miss it.
  states_.manage(std::static_pointer_cast<host::PauseMenuItem>(item));
  const Reply resumed = call("set_pause", {{"paused", false}});
  EXPECT_TRUE(resumed.ok);
  // A single entry shows that the earlier pause, made before the item was registered, left no
  // label behind.
  EXPECT_EQ(item->texts, std::vector<std::string>{"T\u1EA1m d\u1EEBng pet"});
  EXPECT_EQ(app_.events().size(), 2u);
  EXPECT_FALSE(call("set_pause", {{"paused", "no"}}).ok);
}

TEST_F(FeedingCommandsTest, SubmissionTakesAnAbsentOrNullAnswerTime) {
  for (const Json& args : {Json{{"sessionItemId", 5}, {"rating", 3}},
                           Json{{"sessionItemId", 5}, {"rating", 3}, {"elapsedMs", nullptr}}}) {
    SCOPED_TRACE(args.dump());
    const Reply reply = call("submit_feeding_review", args);
    EXPECT_FALSE(reply.ok);
    // Getting the "not found" error for item 5 proves that the arguments were accepted and the
    // call reached the review code.
    EXPECT_EQ(reply.value.dump(), AppError::session_item_not_found(5).to_json().dump());
  }
  const Reply refused =
      call("submit_feeding_review", {{"sessionItemId", 5}, {"rating", 3}, {"elapsedMs", "1s"}});
  EXPECT_FALSE(refused.ok);
  // A rejected argument answers with a plain string, unlike the structured error above.
  EXPECT_TRUE(refused.value.is_string());
}

}  // namespace
}  // namespace talmo::commands
