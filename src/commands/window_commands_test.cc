/*
 * Runs the window functions directly against fake windows that record their calls and can be told
 * to refuse, then sends the commands through a real Dispatcher whose UI thread is held. The direct
 * tests follow one pattern: the missing window or layer first, then the normal call, then a
 * refusal, with the recorded calls showing what reached the fake. The flood test covers the path
 * from dispatch to reply and the merging of waiting calls. The path and pet tests check the
 * accepted input and the nearest values outside it.
 */
#include "commands/window_commands.h"

#include <gtest/gtest.h>

#include "commands/dispatcher.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_window.h"

namespace talmo::commands {
namespace {

using testing::FakeAppHandle;
using testing::FakeWindow;

// An absent action becomes "vocab"; the other two must arrive unchanged, the unknown "other" among
// them.
TEST(OpenSettingsWindow, ShowsFocusesAndBroadcastsTheAction) {
  for (const auto& [action, expected] :
       std::vector<std::pair<std::optional<std::string>, std::string>>{
           {std::nullopt, "vocab"}, {"import_csv", "import_csv"}, {"other", "other"}}) {
    SCOPED_TRACE(expected);
    // A new app and window per case, so the recorded calls and events start empty and can be
    // compared whole.
    FakeAppHandle app;
    auto settings = std::make_shared<FakeWindow>();
    app.add_window("settings", settings);
    ASSERT_TRUE(open_settings_window(app, action).ok());
    EXPECT_EQ(settings->calls, (std::vector<std::string>{"show", "set_focus"}));
    ASSERT_EQ(app.events().size(), 1u);
    EXPECT_EQ(app.events()[0].first, "settings://open-vocab");
    EXPECT_EQ(app.events()[0].second.dump(), Json({{"action", expected}}).dump());
  }
}

TEST(OpenSettingsWindow, FailsWithoutWindowOrWhenRefused) {
  FakeAppHandle app;
  // Unlike the overlay functions, this one reports a missing window, and names it in the message.
  EXPECT_EQ(open_settings_window(app, std::nullopt).error().message(),
            "Window not found: settings");
  auto settings = std::make_shared<FakeWindow>();
  settings->refuse = true;
  app.add_window("settings", settings);
  EXPECT_EQ(open_settings_window(app, std::nullopt).error().code(), "WindowError");
  // Covers both failures above: neither the missing window nor the refused one may broadcast the
  // action.
  EXPECT_TRUE(app.events().empty());
}

TEST(SetCursorPassthrough, SwitchesTheOverlayAndIgnoresAMissingOne) {
  FakeAppHandle app;
  // With no overlay yet the call succeeds and does nothing.
  EXPECT_TRUE(set_cursor_passthrough(app, true).ok());
  auto overlay = std::make_shared<FakeWindow>();
  app.add_window("overlay", overlay);
  ASSERT_TRUE(set_cursor_passthrough(app, false).ok());
  ASSERT_TRUE(set_cursor_passthrough(app, true).ok());
  // Off before on, in the order of the calls: each direct call reaches the window, as merging
  // happens only in the command queue.
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"ignore_cursor:off", "ignore_cursor:on"}));
  overlay->refuse = true;
  EXPECT_EQ(set_cursor_passthrough(app, true).error().message(), "Window error: refused");
}

TEST(SetOverlayView, PassesTheRectangleOnAndRefusesEmptySides) {
  FakeAppHandle app;
  EXPECT_TRUE(set_overlay_view(app, {0, 0, 10, 10}).ok());
  auto overlay = std::make_shared<FakeWindow>();
  app.add_window("overlay", overlay);
  // A negative origin is valid; only the sides have a lower limit.
  ASSERT_TRUE(set_overlay_view(app, {-40, 700, 440, 384}).ok());
  // One case per side, with 0 and a negative number, so neither test in check_overlay_view can be
  // lost unnoticed.
  for (const host::ContentRect& empty :
       {host::ContentRect{0, 0, 0, 10}, host::ContentRect{0, 0, 10, -1}}) {
    EXPECT_EQ(set_overlay_view(app, empty).error().code(), "InvalidInput");
  }
  // One entry only: the refused rectangles never reached the window, nor did the call made before
  // it was added.
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"content:-40,700,440x384"}));
  overlay->refuse = true;
  EXPECT_EQ(set_overlay_view(app, {0, 0, 10, 10}).error().message(), "Window error: refused");
}

TEST(SetOverlayShape, ReadsFlatRectanglesWithinTheirBound) {
  const Result<std::vector<host::ContentRect>> read =
      read_shape_rects({10, 20, 30, 40, -5, 0, 1, 1});
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read->size(), 2u);
  // The second rectangle starts at index 4 of the flat list, so its x is -5; the first one's
  // height is index 3, which is 40.
  EXPECT_EQ((*read)[1].x, -5);
  EXPECT_EQ((*read)[0].height, 40);
  EXPECT_TRUE(read_shape_rects({})->empty());  // nothing drawn
  EXPECT_EQ(read_shape_rects({1, 2, 3}).error().code(), "InvalidInput");
  // Exactly at the bound: 4 * 4096 = 16384 numbers pass. The next case adds 4, not 1, so that the
  // count stays a multiple of four and only the bound can refuse it.
  EXPECT_TRUE(read_shape_rects(std::vector<std::int64_t>(4 * kMaxOverlayShapeRects, 1)).ok());
  EXPECT_EQ(
      read_shape_rects(std::vector<std::int64_t>(4 * kMaxOverlayShapeRects + 4, 1)).error().code(),
      "InvalidInput");
}

TEST(SetOverlayShape, ShapesTheOverlayAndSaysWhenTheDesktopNeedsNoShape) {
  FakeAppHandle app;
  EXPECT_EQ(set_overlay_shape(app, {{0, 0, 10, 10}}).value(), false);  // no overlay
  auto overlay = std::make_shared<FakeWindow>();
  app.add_window("overlay", overlay);
  // Two rectangles go in one call and must arrive together, in order, as the single recorded
  // shape.
  EXPECT_EQ(set_overlay_shape(app, {{0, 0, 10, 10}, {40, 40, 5, 5}}).value(), true);
  ASSERT_EQ(overlay->shapes.size(), 1u);
  EXPECT_EQ(overlay->shapes[0][1].x, 40);
  overlay->shapeable = false;  // a compositor shows transparency
  EXPECT_EQ(set_overlay_shape(app, {}).value(), false);
  // The fake is still not shapeable here, so this also shows that a refusal comes back as an error
  // and not as false.
  overlay->refuse = true;
  EXPECT_EQ(set_overlay_shape(app, {}).error().code(), "WindowError");
}

TEST(TakeOverlayKeyboard, FocusesTheOverlayAndReportsARefusal) {
  FakeAppHandle app;
  EXPECT_TRUE(take_overlay_keyboard(app).ok());
  auto overlay = std::make_shared<FakeWindow>();
  app.add_window("overlay", overlay);
  ASSERT_TRUE(take_overlay_keyboard(app).ok());
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"set_focus"}));
  overlay->refuse = true;
  EXPECT_EQ(take_overlay_keyboard(app).error().code(), "WindowError");
}

// Sends 100 rounds of three commands while the UI thread is held, then releases it once. The
// windows must show one action per command, made with the arguments of the last round, yet every
// call must be answered.
TEST(WindowCommands, AFloodOfEachWindowCommandActsOnceWithItsLastCall) {
  FakeAppHandle app;
  auto overlay = std::make_shared<FakeWindow>();
  auto settings = std::make_shared<FakeWindow>();
  app.add_window("overlay", overlay);
  app.add_window("settings", settings);
  const ManagedStates states;
  runtime::Runtime runtime(2);
  Dispatcher dispatcher(window_commands(), states, app, runtime);
  // Held before the first dispatch; otherwise early calls could run at once and the counts below
  // would depend on timing.
  app.hold_ui_work();  // a busy UI thread

  const std::vector<std::pair<std::string, std::function<Json(int)>>> flood = {
      {"set_cursor_passthrough",
       [](int i) {
         return Json{{"passthrough", i % 2 == 1}};
       }},
      {"set_overlay_key_window",
       [](int i) {
         return Json{{"active", i % 2 == 1}};
       }},
      {"open_settings_window",
       [](int i) {
         return Json{{"action", "page " + std::to_string(i)}};
       }},
  };
  // The last round is i = 99: odd, so both flags end as true, and the settings action ends as
  // "page 99". An even last round would leave the cursor off and the keyboard untaken.
  constexpr int kCalls = 100;
  // Atomic, so the count holds whichever thread delivers a reply.
  std::atomic<int> answered = 0;
  for (int i = 0; i < kCalls; ++i) {
    for (const auto& [name, args] : flood) {
      ASSERT_TRUE(dispatcher.dispatch({name, args(i), [&answered](const Reply& reply) {
                                         EXPECT_TRUE(reply.ok) << reply.value.dump();
                                         ++answered;
                                       }}));
    }
  }
  // However many calls, the UI thread has one job to do for them.
  EXPECT_EQ(app.held_ui_work_count(), 1u);
  app.run_held_ui_work();
  // 100 rounds of 3 commands make 300 replies: the replaced calls are answered as well, not
  // dropped.
  EXPECT_EQ(answered, kCalls * static_cast<int>(flood.size()));
  // The focus comes from set_overlay_key_window. Its even rounds asked for an end, but start and
  // end share one place in the queue, so the last start wins and focuses once.
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"ignore_cursor:on", "set_focus"}));
  EXPECT_EQ(settings->calls, (std::vector<std::string>{"show", "set_focus"}));
  ASSERT_EQ(app.events().size(), 1u);
  EXPECT_EQ(app.events()[0].second.dump(), Json({{"action", "page 99"}}).dump());
}

TEST(ReadPetPath, ReadsWalksSlidesAndBoxesAndRefusesBrokenPaths) {
  // Mixes fractions, integers and a negative coordinate, leaves elapsedMs out and gives bounds as
  // null, which must read as no box.
  const Json walk = Json::parse(
      R"({"from": {"x": 10.5, "y": 952}, "to": {"x": -120, "y": 952}, "speed": 200,
          "durationMs": 0, "bounds": null})");
  const Result<pet::PetPath> read = read_pet_path(walk);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->from, (pet::PathPoint{10.5, 952}));
  EXPECT_EQ(read->to, (pet::PathPoint{-120, 952}));
  EXPECT_EQ(read->speed, 200);
  EXPECT_FALSE(read->bounds.has_value());
  // A copy of the valid walk that gains a box and then an elapsed time, so each step tests one
  // added field.
  Json boxed = walk;
  boxed["bounds"] = Json::parse(R"({"minX": 0, "minY": 28, "maxX": 1800, "maxY": 952})");
  ASSERT_TRUE(read_pet_path(boxed).ok());
  EXPECT_EQ(read_pet_path(boxed)->bounds->max_y, 952);
  boxed["elapsedMs"] = 300;
  EXPECT_EQ(read_pet_path(boxed)->elapsed_ms, 300);

  // Each entry has one defect in an otherwise readable path, apart from the array, so a refusal
  // can be put down to that defect. Speed 0 with a duration is valid, for example, so "time run
  // backwards" fails on elapsedMs alone.
  const std::pair<const char*, const char*> broken[] = {
      {"not an object", R"([1, 2])"},
      {"no target", R"({"from": {"x": 0, "y": 0}, "speed": 80, "durationMs": 0})"},
      {"a text coordinate",
       R"({"from": {"x": "0", "y": 0}, "to": {"x": 1, "y": 1}, "speed": 80, "durationMs": 0})"},
      {"a negative speed",
       R"({"from": {"x": 0, "y": 0}, "to": {"x": 1, "y": 1}, "speed": -80, "durationMs": 0})"},
      {"no duration", R"({"from": {"x": 0, "y": 0}, "to": {"x": 1, "y": 1}, "speed": 80})"},
      {"time run backwards",
       R"({"from": {"x": 0, "y": 0}, "to": {"x": 1, "y": 1}, "speed": 0, "durationMs": 900, "elapsedMs": -1})"},
      {"half a box",
       R"({"from": {"x": 0, "y": 0}, "to": {"x": 1, "y": 1}, "speed": 80, "durationMs": 0, "bounds": {"minX": 0}})"},
  };
  for (const auto& [name, text] : broken) {
    SCOPED_TRACE(name);
    const Result<pet::PetPath> refused = read_pet_path(Json::parse(text));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code(), "InvalidInput");
  }
}

// A layer that answers as told and keeps what it was asked to draw.
struct FakeNativePetLayer final : host::NativePetLayer {
  // Can hold true, false or an error, so one fake plays a working layer, one that cannot be shown
  // and one that refuses.
  Result<bool> answer = true;
  std::vector<host::NativePet> shown;
  Result<bool> show_native_pet(const host::NativePet& pet) override {
    // Noted before answering, so a pet counts as asked for even when the answer is false or an
    // error.
    shown.push_back(pet);
    return answer;
  }
};

TEST(SetNativePet, DrawsInTheOverlaysLayerOrTellsThePageToDrawItself) {
  // The inner braces fill the path's from, to and speed; its remaining fields and the frame rate
  // keep their defaults.
  const host::NativePet pet{"/image/otter/idle.json", 120, true, true, {{0, 952}, {400, 952}, 80}};
  EXPECT_EQ(set_native_pet(nullptr, pet).value(), false);  // no layer
  FakeNativePetLayer layer;
  EXPECT_EQ(set_native_pet(&layer, pet).value(), true);
  ASSERT_EQ(layer.shown.size(), 1u);
  EXPECT_EQ(layer.shown[0].path.to, (pet::PathPoint{400, 952}));
  EXPECT_TRUE(layer.shown[0].facing_left);
  layer.answer = false;  // no compositor
  EXPECT_EQ(set_native_pet(&layer, pet).value(), false);
  // 0 and 1001 lie just outside the accepted 1..1000, so a limit moved by one would show here.
  for (const std::int64_t size : {0, -5, 1001}) {
    host::NativePet wrong = pet;
    wrong.size = size;
    EXPECT_EQ(set_native_pet(&layer, wrong).error().code(), "InvalidInput") << size;
  }
  for (const std::int64_t rate : {-1, 1001}) {
    host::NativePet wrong = pet;
    wrong.frame_rate = rate;
    EXPECT_EQ(set_native_pet(&layer, wrong).error().code(), "InvalidInput") << rate;
  }
  // Two pets arrived: the one answered true and the one answered false. The null layer drew
  // nothing, and the five wrong pets were refused before the layer was called.
  EXPECT_EQ(layer.shown.size(), 2u);
  // An error from the layer must come back as it is, not as the false that tells the page to draw.
  layer.answer = AppError::window("the overlay is gone");
  EXPECT_EQ(set_native_pet(&layer, pet).error().code(), "WindowError");
}

}  // namespace
}  // namespace talmo::commands
