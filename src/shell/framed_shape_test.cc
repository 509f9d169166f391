#include "shell/framed_shape.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

namespace talmo::shell {
namespace {

// A pet 40 px wide stepping 4 px to the right, and a bubble that stays.
const QRegion kBefore = QRegion(100, 50, 40, 40) + QRegion(90, 0, 60, 30);
const QRegion kAfter = QRegion(104, 50, 40, 40) + QRegion(90, 0, 60, 30);

class FramedShapeTest : public ::testing::Test {
 protected:
  FramedShape shape(std::chrono::milliseconds wait = FramedShape::kFrameWait) {
    return FramedShape([this](const QRegion& region) { applied_.push_back(region); }, wait);
  }

  std::vector<QRegion> applied_;
};

TEST_F(FramedShapeTest, ShowsOnlyWhatBothPicturesDrawUntilTheNewOneIsFlushed) {
  FramedShape framed = shape();
  framed.request(kBefore);
  ASSERT_EQ(applied_, std::vector<QRegion>{kBefore});  // nothing to keep in step with yet

  framed.request(kAfter);
  ASSERT_EQ(applied_.size(), 2U);
  EXPECT_EQ(applied_[1], kBefore & kAfter);
  // A flush of what was drawn before the report still shows the old picture.
  framed.frame_shown();
  // Drawn, but not yet on the screen.
  framed.frame_drawn();
  EXPECT_EQ(applied_.size(), 2U);
  framed.frame_shown();
  ASSERT_EQ(applied_.size(), 3U);
  EXPECT_EQ(applied_[2], kAfter);
  EXPECT_FALSE(framed.holding());

  framed.request(kAfter);  // the same picture again
  EXPECT_EQ(applied_.size(), 3U);
}

TEST_F(FramedShapeTest, AReportBeforeTheLastOneWasShownKeepsToWhatAllThreeDraw) {
  FramedShape framed = shape();
  framed.request(kBefore);
  framed.request(kAfter);
  const QRegion later = kAfter.translated(4, 0);
  framed.request(later);
  ASSERT_EQ(applied_.size(), 3U);
  EXPECT_EQ(applied_[2], kBefore & kAfter & later);
  framed.frame_drawn();
  framed.frame_shown();
  EXPECT_EQ(applied_.back(), later);
  // The older picture is gone from the screen: the next step keeps to the last one only.
  framed.request(kAfter);
  EXPECT_EQ(applied_.back(), later & kAfter);
}

TEST_F(FramedShapeTest, ShowsTheNewShapeWithoutAFrameOnceTheWaitIsOver) {
  FramedShape framed = shape(std::chrono::milliseconds(0));
  framed.request(kBefore);
  framed.request(kAfter);
  for (int pass = 0; pass < 1000 && framed.holding(); ++pass) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  EXPECT_EQ(applied_.back(), kAfter);
  EXPECT_FALSE(framed.holding());
}

TEST_F(FramedShapeTest, AResetDropsAHeldShapeAndStartsAfresh) {
  FramedShape framed = shape(std::chrono::milliseconds(0));
  framed.request(kBefore);
  framed.request(kAfter);
  framed.reset();
  // The wait that was running ends without bringing the held shape back.
  for (int pass = 0; pass < 20; ++pass) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_EQ(applied_.size(), 2U);
  framed.request(kAfter);  // applied at once: nothing is on the screen to keep in step with
  EXPECT_EQ(applied_.back(), kAfter);
}

}  // namespace
}  // namespace talmo::shell
