/*
 * Feeds hand-built ConfigureNotify events straight to the filter and checks which ones it drops,
 * that is, for which it returns true. One test covers matching by place, size, window, sender and
 * event type, the other that a place is used up by its first echo. The filter installs itself on
 * the application object, so one must exist before either test runs.
 */
#include "shell/x11_move_echo_filter.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QByteArray>

namespace talmo::shell {
namespace {

// Sets both window fields alike, as in a report delivered to the moved window itself; the filter
// lets through a report where either differs. `sent` adds the high bit that marks an event sent by
// a client.
xcb_configure_notify_event_t report(std::uint32_t window, desktop::ScreenRect at,
                                    bool sent = false) {
  xcb_configure_notify_event_t event{};
  event.response_type = XCB_CONFIGURE_NOTIFY | (sent ? 0x80 : 0);
  event.event = window;
  event.window = window;
  event.x = static_cast<std::int16_t>(at.x);
  event.y = static_cast<std::int16_t>(at.y);
  event.width = static_cast<std::uint16_t>(at.width);
  event.height = static_cast<std::uint16_t>(at.height);
  return event;
}

TEST(X11MoveEchoFilterTest, KeepsOnlyTheServersReportsOfThePlacesAskedForFromTheToolkit) {
  X11MoveEchoFilter filter(42);
  const QByteArray xcb("xcb_generic_event_t");
  // Takes the event by value because the filter wants a pointer to non-const, while the rows are
  // const.
  const auto dropped = [&](xcb_configure_notify_event_t event, const QByteArray& type) {
    return filter.nativeEventFilter(type, &event, nullptr);
  };
  // Five steps asked for before their reports come back: the last four are still known.
  for (int step = 0; step < 5; ++step) filter.expect({100 + 4 * step, 900, 120, 120});
  // The steps ask for x = 100, 104, 108, 112 and 116. The filter holds four places, so the fifth
  // overwrites the first and 104 is the oldest left. The rows share one filter and a dropped
  // report uses up its place, so a second row expecting 116 to be dropped would need another
  // expect().
  const struct {
    const char* name;
    xcb_configure_notify_event_t event;
    QByteArray type;
    bool dropped;
  } rows[] = {
      {"the last step", report(42, {116, 900, 120, 120}), xcb, true},
      {"a step three before", report(42, {104, 900, 120, 120}), xcb, true},
      {"a step too old to be known", report(42, {100, 900, 120, 120}), xcb, false},
      {"a place never asked for", report(42, {300, 900, 120, 120}), xcb, false},
      {"the place at another size", report(42, {116, 900, 240, 240}), xcb, false},
      {"another window", report(43, {116, 900, 120, 120}), xcb, false},
      {"a report another client sent", report(42, {116, 900, 120, 120}, true), xcb, false},
      {"not an X event", report(42, {116, 900, 120, 120}), "windows_generic_MSG", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(dropped(row.event, row.type), row.dropped);
  }
}

TEST(X11MoveEchoFilterTest, LetsThroughALaterReportOfAPlaceWhoseEchoCameBack) {
  X11MoveEchoFilter filter(42);
  const auto dropped = [&](xcb_configure_notify_event_t event) {
    return filter.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
  };
  const desktop::ScreenRect first{100, 900, 120, 120};
  filter.expect(first);
  filter.expect({104, 900, 120, 120});
  EXPECT_TRUE(dropped(report(42, first)));
  EXPECT_TRUE(dropped(report(42, {104, 900, 120, 120})));
  // The window is put back where it stood by someone else: the toolkit must hear of it.
  EXPECT_FALSE(dropped(report(42, first)));
  // The first echo cleared this place's slot, so expect() finds no duplicate and stores it again,
  // in the third slot.
  filter.expect(first);
  EXPECT_TRUE(dropped(report(42, first)));
}

}  // namespace
}  // namespace talmo::shell
