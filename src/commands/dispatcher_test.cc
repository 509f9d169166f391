/*
 * Drives the dispatcher with a small command table over a fake application handle and a two-thread
 * runtime, and checks what each call is answered, on which thread and when. Simple calls go
 * through call(), which blocks for the one reply; tests about held UI work or a held dispatcher
 * keep futures or reply lists, so they can look before the answer exists. Handlers reply with what
 * they read or with a hash of their thread, which makes argument reading, routing and order
 * visible from outside. The last two tests need no dispatcher: they check the reply writer and the
 * table of command names.
 */
#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include <future>
#include <numeric>
#include <set>
#include <thread>

#include "commands/command_names.h"
#include "testing/fake_app_handle.h"

namespace talmo::commands {
namespace {

struct Pool {};  // stands in for a managed state

// Starts with no state registered. A test whose call needs "db" must manage a Pool first, or
// delete_vocab is rejected for the missing state before its arguments count.
class DispatcherTest : public ::testing::Test {
 protected:
  // Two workers are few enough for the four UI calls of a later test to outnumber them.
  DispatcherTest() : runtime_(2), dispatcher_(make_commands(), states_, app_, runtime_) {}

  // Answers the thread it runs on.
  static Reply answer_thread(CommandContext&) {
    // A hash, because a thread id has no JSON form; tests compare it with the hash of their own
    // thread.
    return Reply::success(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  }

  // A window command whose change notes "`what` x" as applied and answers x.
  Handler window_change(std::string what) {
    return [this, what](CommandContext& c) {
      const auto place = c.args.i64("x");
      if (c.args.failed()) return Reply::rejection(c.args.rejection());
      // Captures by value: the context lives on the stack of Dispatcher::run() and is gone when
      // the UI thread gets to the job, so `c` must not be captured.
      return c.latest_on_ui_thread([this, what, place] {
        applied_.push_back(what + " " + std::to_string(place));
        return Reply::success(place);
      });
    };
  }

  std::vector<Command> make_commands() {
    return {
        {"delete_vocab",
         [](CommandContext& c) {
           // Never used, but taken first, so a missing pool is reported ahead of a bad cardId.
           const auto pool = c.args.state<Pool>("db");
           const auto card_id = c.args.i64("cardId");
           if (c.args.failed()) return Reply::rejection(c.args.rejection());
           // Card 42 is the one that fails with an error record; other ids succeed with null.
           if (card_id == 42) return Reply::error(AppError::card_not_found(42));
           return Reply::success(nullptr);
         }},
        {"update_vocab",
         [](CommandContext& c) {
           const auto card_id = c.args.i64("cardId");
           const auto word = c.args.text("word");
           const auto example = c.args.optional_text("example");
           if (c.args.failed()) return Reply::rejection(c.args.rejection());
           return Reply::success(Json{{"card_id", card_id}, {"word", word}, {"example", example}});
         }},
        {"submit_review",
         [](CommandContext& c) {
           const auto rating = c.args.u8("rating");
           if (c.args.failed()) return Reply::rejection(c.args.rejection());
           return Reply::success(rating);
         }},
        {"save_binary_file",
         [](CommandContext& c) {
           const auto bytes = c.args.bytes("bytes");
           if (c.args.failed()) return Reply::rejection(c.args.rejection());
           // Answers the count alone, which is enough because the tests using this command look at
           // rejected lists.
           return Reply::success(bytes.size());
         }},
        {"set_cursor_passthrough",
         [](CommandContext& c) {
           const bool on = c.args.boolean("passthrough");
           if (c.args.failed()) return Reply::rejection(c.args.rejection());
           // Posts with on_ui_thread(), so repeated calls each run and each reply, unlike the
           // merged window changes below.
           return c.on_ui_thread([on] {
             return Reply::success(Json{
                 {"on", on}, {"thread", std::hash<std::thread::id>{}(std::this_thread::get_id())}});
           });
         }},
        {"set_native_pet", window_change("pet")},
        {"set_overlay_view", window_change("view")},
        {"get_device_id", answer_thread},
        {"get_auth_status", answer_thread},
    };
  }

  // Sends one call and waits for its reply. It would block for good on a command that needs the UI
  // thread while UI work is held, so such tests dispatch by themselves.
  Reply call(const std::string& name, Json args) {
    std::promise<Reply> done;
    // Capturing the local promise by reference works because this function does not return before
    // the reply is set.
    const bool handled = dispatcher_.dispatch(
        {name, std::move(args), [&done](Reply reply) { done.set_value(std::move(reply)); }});
    // dispatch() sends nothing for an unknown name; the rejection is the caller's task, done here
    // as a real caller would.
    if (!handled) return Reply::rejection(Dispatcher::not_found_text(name));
    return done.get_future().get();
  }

  // Filled without a lock: the test that reads it runs the held UI work on its own thread.
  std::vector<std::string> applied_;  // the window changes, as the UI thread applied them
  testing::FakeAppHandle app_;
  ManagedStates states_;
  runtime::Runtime runtime_;
  // Declared last because its constructor takes references to the states, the handle and the
  // runtime above, which must exist by then and be destroyed after it.
  Dispatcher dispatcher_;
};

TEST_F(DispatcherTest, RejectsBadCallsWithPlainTexts) {
  // Needed so that the delete_vocab rows get past the state and fail on their arguments.
  states_.manage(std::make_shared<Pool>());
  struct Row {
    const char* name;
    const char* command;
    Json args;
    std::string rejection;  // a prefix of the expected text
  };
  // Names match exactly, so a trailing blank makes an unknown command and shows as two spaces in
  // the text. The row with 18446744073709551615ull is the one stored as unsigned, which takes the
  // reader's separate check against the i64 maximum. In "first failing parameter decides", cardId
  // is absent and word mistyped; cardId is read first and is the one named.
  const std::vector<Row> rows = {
      {"unknown name", "GET_DUE_CARDS", Json::object(), "Command GET_DUE_CARDS not found"},
      {"trailing blank", "delete_vocab ", Json::object(), "Command delete_vocab  not found"},
      {"missing key", "delete_vocab", Json::object(),
       "invalid args `cardId` for command `delete_vocab`: command delete_vocab missing required "
       "key cardId"},
      {"fraction",
       "delete_vocab",
       {{"cardId", 12.5}},
       "invalid args `cardId` for command `delete_vocab`: invalid type: floating point `12.5`, "
       "expected i64"},
      {"text for integer",
       "delete_vocab",
       {{"cardId", "12"}},
       "invalid args `cardId` for command `delete_vocab`: invalid type: string \"12\", expected "
       "i64"},
      {"integer above i64",
       "delete_vocab",
       {{"cardId", 18446744073709551615ull}},
       "invalid args `cardId` for command `delete_vocab`: invalid value: integer "
       "`18446744073709551615`, expected i64"},
      {"mistyped optional",
       "update_vocab",
       {{"cardId", 1}, {"word", "w"}, {"example", 5}},
       "invalid args `example` for command `update_vocab`: invalid type: integer `5`, expected a "
       "string"},
      {"first failing parameter decides",
       "update_vocab",
       {{"word", 3}},
       "invalid args `cardId` for command `update_vocab`: command update_vocab missing"},
      {"rating above u8",
       "submit_review",
       {{"rating", 256}},
       "invalid args `rating` for command `submit_review`: invalid value: integer `256`, expected "
       "u8"},
      {"negative rating",
       "submit_review",
       {{"rating", -1}},
       "invalid args `rating` for command `submit_review`: invalid value: integer `-1`, expected "
       "u8"},
      {"byte out of range",
       "save_binary_file",
       {{"bytes", {1, 300}}},
       "invalid args `bytes` for command `save_binary_file`: invalid value: integer `300`, "
       "expected u8"},
      {"lone surrogate in the JSON text", "update_vocab",
       Json::parse(R"({"cardId": 1, "word": "\ud800"})", nullptr, false),
       "invalid args for command `update_vocab`: the arguments are not valid JSON"},
      {"bytes not a list",
       "save_binary_file",
       {{"bytes", "AAAA"}},
       "invalid args `bytes` for command `save_binary_file`: invalid type: string \"AAAA\", "
       "expected a sequence"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Reply reply = call(row.command, row.args);
    EXPECT_FALSE(reply.ok);
    ASSERT_TRUE(reply.value.is_string()) << reply.value.dump();
    // Compares only as many characters as the row gives. A shorter reply still fails, since
    // substr() then returns less than the expected text.
    EXPECT_EQ(reply.value.get<std::string>().substr(0, row.rejection.size()), row.rejection);
  }
}

// The page's argument text: the rejection says whether it was unreadable or nested past the
// bound, however deep and wherever the nesting sits.
TEST_F(DispatcherTest, ArgumentTextIsReadOrRejectedNamingItsFault) {
  // Builds `depth` objects inside each other around a 1: nested(2) is {"k":{"k":1}}.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"k":)";
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
  };
  // Has no outer object, so its 65 brackets alone are one past the bound of 64.
  const std::string arrays_past_bound = std::string(65, '[') + "1" + std::string(65, ']');
  constexpr const char* kNotJson =
      "invalid args for command `submit_review`: the arguments are not valid JSON";
  constexpr const char* kTooDeep =
      "invalid args for command `submit_review`: the arguments are nested too deeply";
  // The object holding rating counts as a level itself: nested(63) makes 64 levels and is read,
  // nested(64) makes 65 and is refused. In the last row the text is both too deep and unclosed,
  // and the depth is what gets named.
  const struct {
    const char* name;
    std::string text;
    Json expected;
    bool ok;
  } rows[] = {
      {"a value at the bound", R"({"rating":3,"x":)" + nested(63) + "}", 3, true},
      {"not JSON", R"({"rating":3)", kNotJson, false},
      {"a lone surrogate", R"({"rating":3,"x":"\ud800"})", kNotJson, false},
      {"objects one past the bound", R"({"rating":3,"x":)" + nested(64) + "}", kTooDeep, false},
      {"arrays one past the bound", arrays_past_bound, kTooDeep, false},
      {"100,000 deep after a member", R"({"rating":3,"x":)" + nested(100000) + "}", kTooDeep,
       false},
      {"too deep and unclosed", R"({"rating":3,"x":)" + std::string(1000, '['), kTooDeep, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::promise<Reply> done;
    // Goes through call_from_text(), not call(), since a ready-made Json value would skip the
    // parsing under test.
    ASSERT_TRUE(dispatcher_.dispatch(call_from_text(
        "submit_review", row.text, [&done](Reply reply) { done.set_value(std::move(reply)); },
        "overlay")));
    const Reply reply = done.get_future().get();
    EXPECT_EQ(reply.ok, row.ok);
    // JSON numbers compare by value, so the handler's u8 equals the row's int 3.
    EXPECT_EQ(reply.value, row.expected);
  }
}

TEST_F(DispatcherTest, UnmanagedStateIsRejectedBeforeTheHandlerActs) {
  // The argument is valid, so the unregistered Pool is the only possible cause of the rejection.
  const Reply reply = call("delete_vocab", {{"cardId", 1}});
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.value,
            "state not managed for field `db` on command `delete_vocab`. You must call "
            "`.manage()` before using this command");
}

TEST_F(DispatcherTest, RepliesWithValuesNullAndErrorRecords) {
  states_.manage(std::make_shared<Pool>());
  const Reply unit = call("delete_vocab", {{"cardId", 7}});
  EXPECT_TRUE(unit.ok);
  EXPECT_TRUE(unit.value.is_null());

  const Reply error = call("delete_vocab", {{"cardId", 42}});
  EXPECT_FALSE(error.ok);
  // An error record is an object with a code and a message, where a rejection is a bare string.
  // Comparing the written text also fixes the order of the two keys.
  EXPECT_EQ(to_wire(error).json, R"({"code":"CardNotFound","message":"Card not found: 42"})");

  const Reply absent = call("update_vocab", {{"cardId", 1}, {"word", "w"}, {"example", nullptr}});
  // Here word precedes example, the order in which the handler inserts them and not the
  // alphabetical one.
  EXPECT_EQ(to_wire(absent).json, R"({"card_id":1,"word":"w","example":null})");
  // Leaving the key out must give the same null as sending null, which the call before it does.
  EXPECT_EQ(call("update_vocab", {{"cardId", 1}, {"word", "w"}}).value["example"], nullptr);
}

// The sign-in status reads the desktop's keyring, which can take long: the caller, the UI thread
// that serves both pages, must not wait for it.
TEST_F(DispatcherTest, OnlyShortReadsAnswerOnTheCallersThread) {
  const auto caller = std::hash<std::thread::id>{}(std::this_thread::get_id());
  EXPECT_EQ(call("get_device_id", Json::object()).value, caller);
  // Run as a task on a worker, so its thread differs from the one that called dispatch().
  EXPECT_NE(call("get_auth_status", Json::object()).value, caller);
}

TEST_F(DispatcherTest, UiThreadWorkRepliesFromThereAndHoldsNoWorker) {
  app_.hold_ui_work();  // a busy UI thread
  std::vector<std::future<Reply>> replies;
  for (int i = 0; i < 4; ++i) {
    // Shared, because the responder is copied into the queued job and outlives this loop pass.
    auto done = std::make_shared<std::promise<Reply>>();
    replies.push_back(done->get_future());
    ASSERT_TRUE(dispatcher_.dispatch({"set_cursor_passthrough",
                                      {{"passthrough", i % 2 == 0}},
                                      [done](Reply reply) { done->set_value(std::move(reply)); }}));
  }
  // More UI-thread calls than workers, and the runtime still answers.
  EXPECT_EQ(call("submit_review", {{"rating", 3}}).value, 3);
  for (auto& reply : replies) {
    // A zero wait only asks whether the reply is there; a timeout means it has not been sent.
    EXPECT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  }

  while (app_.held_ui_work_count() < replies.size()) std::this_thread::yield();
  // Runs the four waiting jobs on the calling thread, so the test's own thread plays the UI thread
  // and its hash is the one expected below.
  app_.run_held_ui_work();
  const auto ui_thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  for (std::size_t i = 0; i < replies.size(); ++i) {
    const Reply reply = replies[i].get();
    EXPECT_EQ(reply.value, (Json{{"on", i % 2 == 0}, {"thread", ui_thread}}));
  }
  // A rejected call answers at once, without the UI thread.
  EXPECT_FALSE(call("set_cursor_passthrough", Json::object()).ok);
}

// Both commands are on the dispatcher's in-order list, so each handler runs inside dispatch() and
// submits its change before the next call is made.
TEST_F(DispatcherTest, WindowChangesFromAFloodApplyOnceInCallOrderTheLastWinning) {
  app_.hold_ui_work();  // a busy UI thread
  std::vector<std::int64_t> native_replies;
  std::vector<std::int64_t> view_replies;
  constexpr std::int64_t kCalls = 200;
  for (std::int64_t place = 0; place < kCalls; ++place) {
    // Capturing the reply lists by reference works because the replies are sent from
    // run_held_ui_work() below, while the lists still exist.
    ASSERT_TRUE(dispatcher_.dispatch({"set_native_pet", {{"x", place}}, [&](Reply reply) {
                                        native_replies.push_back(reply.value.get<std::int64_t>());
                                      }}));
    // The page's view rectangle goes after the place of the same step, except for the last.
    if (place + 1 == kCalls) break;
    ASSERT_TRUE(dispatcher_.dispatch({"set_overlay_view", {{"x", place}}, [&](Reply reply) {
                                        view_replies.push_back(reply.value.get<std::int64_t>());
                                      }}));
  }
  // However many calls, the UI thread has one job to do for them.
  EXPECT_EQ(app_.held_ui_work_count(), 1u);
  app_.run_held_ui_work();
  // Each kind applied once, with its last call, in the order of the last calls.
  EXPECT_EQ(applied_, (std::vector<std::string>{"view 198", "pet 199"}));
  // Every call answered, with what is in force.
  EXPECT_EQ(native_replies, std::vector<std::int64_t>(kCalls, kCalls - 1));
  // One view call fewer than pet calls: 199 replies, each 198. Calls whose change was replaced are
  // answered with the value that won, not their own.
  EXPECT_EQ(view_replies, std::vector<std::int64_t>(kCalls - 1, kCalls - 2));
}

TEST_F(DispatcherTest, HeldCallsWaitForOpenAndReadTheStatesRegisteredMeanwhile) {
  // A second dispatcher over the same states and runtime, since the fixture's one is made open.
  Dispatcher held(make_commands(), states_, app_, runtime_, Admission::kHeld);
  std::vector<std::future<Reply>> replies;
  const auto dispatch = [&](const std::string& name, Json args) {
    auto done = std::make_shared<std::promise<Reply>>();
    replies.push_back(done->get_future());
    return held.dispatch(
        {name, std::move(args), [done](Reply reply) { done->set_value(std::move(reply)); }});
  };
  ASSERT_TRUE(dispatch("delete_vocab", {{"cardId", 7}}));
  ASSERT_TRUE(dispatch("get_device_id", Json::object()));
  // Above 255, so it will be rejected, but only once its handler runs: while held, it waits like
  // the valid calls.
  ASSERT_TRUE(dispatch("submit_review", {{"rating", 300}}));
  // An unknown name is refused at once, held or not.
  EXPECT_FALSE(dispatch("GET_DUE_CARDS", Json::object()));
  // The refused call's responder is destroyed unused, which makes its future ready with a broken
  // promise. Left in, it would fail the timeout check below and shift the replies after it.
  replies.pop_back();
  for (auto& reply : replies) {
    EXPECT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  }

  // Registered after delete_vocab was accepted. That call still succeeds, because a handler looks
  // its states up when it starts and not when it is dispatched.
  states_.manage(std::make_shared<Pool>());
  held.open();
  EXPECT_TRUE(replies[0].get().ok);
  // get_device_id is normally answered inside dispatch(), yet it was held like the others.
  EXPECT_TRUE(replies[1].get().ok);
  EXPECT_FALSE(replies[2].get().ok);
  // Once open, later calls start directly, with no further open().
  ASSERT_TRUE(dispatch("submit_review", {{"rating", 3}}));
  EXPECT_EQ(replies.back().get().value, 3);
}

TEST(Reply, WriterFailureBecomesAPlainRejection) {
  // The bytes FF FE are not valid UTF-8, so the writer cannot put them into JSON text. The success
  // turns into a failed reply whose text starts with a quote, a plain string.
  const WireReply wire = to_wire(Reply::success(std::string("\xff\xfe")));
  EXPECT_FALSE(wire.ok);
  EXPECT_EQ(wire.json.front(), '"');
}

TEST(CommandNames, EveryNameIsDistinct) {
  const std::set<std::string_view> distinct(kCommandNames.begin(), kCommandNames.end());
  // The set drops duplicates, so a repeated name lowers the count. Adding or removing a command
  // means changing this number too.
  EXPECT_EQ(distinct.size(), 79u);
}

}  // namespace
}  // namespace talmo::commands
