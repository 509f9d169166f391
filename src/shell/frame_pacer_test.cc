#include "shell/frame_pacer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimerEvent>
#include <memory>

namespace talmo::shell {
namespace {

using std::chrono::milliseconds;
using Time = std::chrono::steady_clock::time_point;

// A view's drawing surface whose render, started from its timer, takes `render` on the clock.
class Surface final : public QObject {
 public:
  Surface(Time& now, milliseconds render) : now_(now), render_(render) {}
  int renders = 0;

 protected:
  void timerEvent(QTimerEvent*) override {
    ++renders;
    now_ += render_;
  }

 private:
  Time& now_;
  milliseconds render_;
};

class FramePacerTest : public ::testing::Test {
 protected:
  // The surface's timer fires at `at` after the start; true when it rendered.
  bool tick(Surface& surface, milliseconds at) {
    now_ = Time{} + at;
    const int before = surface.renders;
    QTimerEvent event(1);
    QCoreApplication::sendEvent(&surface, &event);
    return surface.renders > before;
  }
  // The window paints and flushes the frame, which takes `paint`.
  void paint(milliseconds paint) {
    pacer_.timed([&] { now_ += paint; });
  }
  // A paced surface whose renders take `render`, its first frame rendered at the start.
  Surface& first_frame(milliseconds render) {
    surface_ = std::make_unique<Surface>(now_, render);
    pacer_.pace(surface_.get());
    EXPECT_TRUE(tick(*surface_, milliseconds(0)));
    return *surface_;
  }

  Time now_{};
  std::unique_ptr<Surface> surface_;
  FramePacer pacer_{[this] { return now_; }};
};

TEST_F(FramePacerTest, AFrameStartsOnlyAfterTheThreadRestedAsLongAsTheLastOneTook) {
  Surface& surface = first_frame(milliseconds(30));
  paint(milliseconds(20));  // the frame kept the thread busy from 0 to 50 ms
  EXPECT_FALSE(tick(surface, milliseconds(55)));
  EXPECT_FALSE(tick(surface, milliseconds(99)));
  EXPECT_TRUE(tick(surface, milliseconds(100)));
}

TEST_F(FramePacerTest, CheapFramesAreNotHeldNorFramesLongAfterACostlyRepaint) {
  Surface& surface = first_frame(milliseconds(2));
  paint(milliseconds(1));
  EXPECT_TRUE(tick(surface, milliseconds(3)));
  now_ = Time{} + milliseconds(5000);
  paint(milliseconds(20));  // a repaint of its own, long after the last frame
  EXPECT_FALSE(tick(surface, milliseconds(5039)));
  EXPECT_TRUE(tick(surface, milliseconds(5040)));
}

TEST_F(FramePacerTest, AFrameAnsweringInputOrANewSizeIsNotHeld) {
  Surface& surface = first_frame(milliseconds(30));
  QResizeEvent resized(QSize(200, 100), QSize(100, 100));
  QCoreApplication::sendEvent(&surface, &resized);
  EXPECT_TRUE(tick(surface, milliseconds(31)));
  EXPECT_FALSE(tick(surface, milliseconds(62)));
}

TEST_F(FramePacerTest, RepaintsWhileAFrameIsHeldDelayItOnlyByWhatTheyCost) {
  Surface& surface = first_frame(milliseconds(30));
  // The window repaints on its own (a view moved with the pet) every 20 ms, 5 ms each.
  int rendered_at = 0;
  for (int at = 40; at < 400 && rendered_at == 0; at += 20) {
    now_ = Time{} + milliseconds(at);
    paint(milliseconds(5));
    if (tick(surface, milliseconds(at + 10))) rendered_at = at + 10;
  }
  EXPECT_EQ(rendered_at, 90);  // 30 + 5 + 5 + 5 ms of work by then, rested as long
}

TEST_F(FramePacerTest, PacesOnlyTheCurrentSurfacesTimers) {
  Surface old_surface(now_, milliseconds(40));
  pacer_.pace(&old_surface);
  Surface& surface = first_frame(milliseconds(40));
  EXPECT_TRUE(tick(old_surface, milliseconds(41)));
  EXPECT_FALSE(tick(surface, milliseconds(79)));
}

}  // namespace
}  // namespace talmo::shell
