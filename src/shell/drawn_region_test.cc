#include "shell/drawn_region.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace talmo::shell {
namespace {

// Every pixel the rectangles cover, as one region.
QRegion covered(const std::vector<QRect>& rects) {
  QRegion region;
  for (const QRect& rect : rects) region += rect;
  return region;
}

// A transparent 40x30 picture with an opaque disc, a faint band and a square box, as a page draws
// a pet beside a soft shadow and a board.
QImage picture() {
  QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 120, 40));
  painter.drawEllipse(QRect(4, 4, 16, 16));
  painter.fillRect(QRect(24, 2, 10, 20), QColor(0, 0, 0, 100));
  painter.fillRect(QRect(26, 22, 12, 8), QColor(250, 250, 250));
  return image;
}

TEST(DrawnRectsTest, CoversExactlyTheShownPixelsInside) {
  const QImage image = picture();
  struct Case {
    const char* what;
    QRegion within;
  };
  const Case cases[] = {
      {"the whole picture", QRegion(image.rect())},
      {"the disc's left half and a strip below it", QRegion(0, 0, 12, 30) + QRegion(0, 24, 40, 6)},
      {"two bands with a gap between them", QRegion(0, 0, 40, 8) + QRegion(0, 14, 40, 10)},
      {"the box above and below a gap", QRegion(0, 20, 40, 3) + QRegion(0, 27, 40, 3)},
      {"past the picture's edges", QRegion(-10, -10, 60, 50)},
  };
  for (const Case& each : cases) {
    QRegion shown;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (each.within.contains(QPoint(x, y)) && qAlpha(image.pixel(x, y)) >= kShownAlpha) {
          shown += QRect(x, y, 1, 1);
        }
      }
    }
    const std::vector<QRect> rects = drawn_rects(image, each.within);
    EXPECT_EQ(covered(rects), shown) << each.what;
    // Rows with the same runs make one rectangle: a disc needs no more than its rows.
    EXPECT_LE(rects.size(), 16U) << each.what;
  }
}

TEST(DrawnRectsTest, PastItsBoundCoversEveryShownPixelInCoarserCells) {
  // A one-pixel checkerboard, and one of 3-pixel squares, over a picture with a border left bare.
  for (const int square : {1, 3}) {
    SCOPED_TRACE(square);
    QImage board(600, 400, QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::transparent);
    QRegion shown;
    for (int y = 10; y < 390; ++y) {
      for (int x = 10; x < 590; ++x) {
        if ((x / square + y / square) % 2 == 0) {
          board.setPixel(x, y, qRgba(20, 20, 20, 255));
          shown += QRect(x, y, 1, 1);
        }
      }
    }
    const QRegion within(0, 0, 300, 400);
    const std::vector<QRect> rects = drawn_rects(board, within);
    EXPECT_LE(rects.size(), kMostDrawnRects);
    const QRegion cover = covered(rects);
    EXPECT_TRUE((shown & within).subtracted(cover).isEmpty()) << "every shown pixel covered";
    EXPECT_TRUE(cover.subtracted(within).isEmpty()) << "nothing outside what was asked";
    EXPECT_TRUE(cover.intersected(QRect(0, 0, 300, 8)).isEmpty()) << "the bare border stays bare";
  }
}

TEST(DrawnRectsTest, NothingShownOfAFaintOrEmptyPicture) {
  QImage faint(20, 20, QImage::Format_ARGB32_Premultiplied);
  faint.fill(QColor(0, 0, 0, kShownAlpha - 1));
  EXPECT_TRUE(drawn_rects(faint, QRegion(faint.rect())).empty());
  EXPECT_TRUE(drawn_rects(picture(), QRegion()).empty());
  EXPECT_TRUE(drawn_rects(QImage(), QRegion(0, 0, 10, 10)).empty());
}

}  // namespace
}  // namespace talmo::shell
