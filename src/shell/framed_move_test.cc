/*
 * Drives a FramedMove by hand: the tests request a place, then call frame_drawn() or let the
 * deadline run out, and check where the widget stands. The routing test sends mouse events
 * straight to a shown window's native handle, so they pass the filter before Qt picks the child
 * widget. A QApplication made in main serves all the tests.
 */
#include "shell/framed_move.h"

#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace talmo::shell {
namespace {

class FramedMoveTest : public ::testing::Test {
 protected:
  FramedMoveTest() { view_->setGeometry(10, 20, 100, 80); }

  // Runs the event loop until `done` or `passes` passes through it.
  template <typename Done>
  void run_until(Done done, int passes = 1000) {
    // The limit on passes ends the loop when `done` never holds, leaving the caller's expectation
    // to fail.
    for (int pass = 0; pass < passes && !done(); ++pass) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
  }

  QWidget parent_;
  QWidget* view_ = new QWidget(&parent_);  // owned by the parent
};

TEST_F(FramedMoveTest, HoldsAMoveUntilTheNextFrame) {
  FramedMove move(*view_);
  move.request({300, 40});
  // Handling events alone must not move the widget while the default 150 ms wait is still running.
  QCoreApplication::processEvents();
  EXPECT_EQ(view_->pos(), QPoint(10, 20));
  move.frame_drawn();
  EXPECT_EQ(view_->pos(), QPoint(300, 40));
  EXPECT_EQ(view_->size(), QSize(100, 80));
  EXPECT_FALSE(move.held());
}

TEST_F(FramedMoveTest, TheLatestRequestWinsAndAFrameWithoutOneMovesNothing) {
  // With nothing held, a drawn frame has no place to apply.
  FramedMove move(*view_);
  move.frame_drawn();
  EXPECT_EQ(view_->pos(), QPoint(10, 20));
  move.request({300, 40});
  move.request({310, 45});
  move.frame_drawn();
  EXPECT_EQ(view_->pos(), QPoint(310, 45));
  move.request({10, 20});
  move.request({310, 45});  // where it stands: nothing to hold
  EXPECT_FALSE(move.held());
}

// Counts the presses a widget gets and where.
class PressRecorder : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<QPoint> presses;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    presses.push_back(event->position().toPoint());
  }
};

TEST(FramedMoveRouting, APressWhileAMoveIsHeldReachesTheWidgetAtItsNewPlace) {
  QWidget window;
  window.resize(600, 400);
  auto* view = new PressRecorder(&window);  // owned by the window
  view->setGeometry(10, 20, 100, 80);
  window.show();
  FramedMove move(*view);
  // The window has to be shown first: windowHandle() is null until the native window exists.
  move.route_input_of(window.windowHandle());
  const auto press_at = [&window](QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, at, window.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, window.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &release);
  };

  move.request({300, 40});
  press_at({350, 60});  // where the view is about to stand, not where it stands yet
  // Shifted by (-290, -20) this becomes (-270, 10), which is outside the view, so just one press
  // is recorded.
  press_at({20, 30});   // where it stood: nothing the page draws for is there now
  ASSERT_EQ(view->presses.size(), 1U);
  EXPECT_EQ(view->presses[0], QPoint(50, 20));

  // Once the move has happened events pass unshifted, and (350, 60) less the view's new corner
  // (300, 40) is again (50, 20).
  move.frame_drawn();
  press_at({350, 60});
  ASSERT_EQ(view->presses.size(), 2U);
  EXPECT_EQ(view->presses[1], QPoint(50, 20));
}

TEST_F(FramedMoveTest, ACancelledMoveNeverHappens) {
  // With a wait of zero the deadline would be due in the first passes, had cancel() not stopped
  // it; the later frame_drawn() checks that the held place is gone as well.
  FramedMove move(*view_, std::chrono::milliseconds(0));
  move.request({300, 40});
  move.cancel();
  run_until([] { return false; }, 3);
  move.frame_drawn();
  EXPECT_EQ(view_->pos(), QPoint(10, 20));
}

TEST_F(FramedMoveTest, MovesWithoutAFrameOnceTheWaitIsOver) {
  FramedMove move(*view_, std::chrono::milliseconds(0));
  move.request({300, 40});
  run_until([this] { return view_->pos() == QPoint(300, 40); });
  EXPECT_EQ(view_->pos(), QPoint(300, 40));
  EXPECT_FALSE(move.held());
}

TEST_F(FramedMoveTest, AWidgetGoneBeforeItsFrameIsLeftAlone) {
  FramedMove move(*view_);
  move.request({300, 40});
  // Deleting the child also takes it off its parent, so it is not deleted twice. The move's
  // QPointer turns null, and apply() still empties the held place.
  delete view_;
  move.frame_drawn();
  EXPECT_FALSE(move.held());
}

}  // namespace
}  // namespace talmo::shell

int main(int argc, char** argv) {
  // Set before the application object, which picks its platform plugin while being constructed;
  // the tests then need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
