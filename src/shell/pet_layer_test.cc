#include "shell/pet_layer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "assets/embedded.h"
#include "shell/pet_frames.h"

namespace talmo::shell {
namespace {

const assets::AssetCatalog& catalog() {
  static const assets::AssetCatalog packed(assets::embedded_assets());
  return packed;
}

QImage drawn(PetLayer& layer) {
  QImage image(layer.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  layer.render(&image);
  return image;
}

TEST(PetFramesTest, CutsEveryPackedClipIntoFramesOfTheAskedSize) {
  const PetFrames frames(catalog());
  ASSERT_TRUE(frames.available());
  struct Row {
    const char* clip;
    int size;
    double ratio;
    int frames;
    int device_side;
  } rows[] = {
      {"/image/default/carry.json", 120, 1, 24, 120},
      {"/image/default/sleeping.json", 80, 1, 36, 80},
      {"/image/otter/learning.json", 150, 1, 36, 150},
      {"/image/duck/idle.json", 100, 1, 24, 100},   // between two packed sizes: scaled
      {"/image/duck/idle.json", 240, 1, 24, 240},   // above the largest: scaled up
      {"/image/otter/idle.json", 120, 2, 24, 240},  // a dense screen
      {"/image/default/peek.json", 120, 1, 0, 0},   // played by the page
      {"/image/nobody/idle.json", 120, 1, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.clip) + " at " + std::to_string(row.size));
    const PetClipFrames clip = frames.clip(row.clip, row.size, row.ratio);
    ASSERT_EQ(clip.frames.size(), static_cast<std::size_t>(row.frames));
    if (row.frames == 0) continue;
    EXPECT_EQ(clip.fps, 12);
    EXPECT_EQ(clip.frames.front().size(), QSize(row.device_side, row.device_side));
    EXPECT_EQ(clip.frames.front().deviceIndependentSize().toSize(), QSize(row.size, row.size));
    EXPECT_NE(clip.frames.front(), clip.frames[clip.frames.size() / 2]);
  }
}

TEST(PetLayerTest, DrawsTheClipMirroredWhenThePetFacesLeft) {
  const PetClipFrames clip = PetFrames(catalog()).clip("/image/default/carry.json", 120, 1);
  ASSERT_FALSE(clip.frames.empty());
  const QImage first = clip.frames.front();
  PetLayer layer;
  layer.play(clip, false);
  const QImage right = drawn(layer);
  layer.face(true);
  const QImage left = drawn(layer);
  ASSERT_EQ(right.size(), QSize(120, 120));
  EXPECT_EQ(right, first.convertToFormat(right.format()));
  int opaque = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      ASSERT_EQ(left.pixel(x, y), right.pixel(119 - x, y)) << x << "," << y;
      if (qAlpha(right.pixel(x, y)) > 128) ++opaque;
    }
  }
  EXPECT_GT(opaque, 1000);  // a pet, not an empty square
  EXPECT_NE(left, right);   // the artwork is not symmetric
}

TEST(PetLayerTest, LoopsTheClipAndWalksTheWindowAlongItsPath) {
  PetLayer layer;
  layer.play(PetFrames(catalog()).clip("/image/otter/idle.json", 80, 1), false);
  layer.follow({{100, 900}, {100, 900}, 80});
  EXPECT_EQ(layer.pos(), QPoint(100, 900));
  layer.follow({{100, 900}, {400, 900}, 80});
  const std::size_t first = layer.frame_index();
  // The layer's own clock ticks at the clip's rate (every 83 ms); at most five seconds.
  QElapsedTimer waited;
  waited.start();
  while ((layer.pos().x() < 104 || layer.frame_index() == first) && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  EXPECT_NE(layer.frame_index(), first);
  EXPECT_GE(layer.pos().x(), 104);
  EXPECT_LE(layer.pos().x(), 400);
  EXPECT_EQ(layer.pos().y(), 900);
  // A path replaced by a standstill holds the window where it is put.
  layer.follow({{30, 40}, {30, 40}});
  EXPECT_EQ(layer.pos(), QPoint(30, 40));
  // No frames: nothing to show.
  layer.play({}, false);
  EXPECT_FALSE(layer.isVisible());
}

TEST(PetLayerTest, MovesAWalkingPetInSmallStepsAndShowsFramesAtTheClipsPace) {
  PetLayer layer;
  layer.play(PetFrames(catalog()).clip("/image/otter/idle.json", 80, 1), false);
  layer.follow({{100, 900}, {100, 900}});
  EXPECT_EQ(layer.tick_interval_ms(), 1000 / 12);  // standing: the clip's rate
  layer.follow({{100, 900}, {112, 900}, 80});      // 150 ms of walking
  EXPECT_LE(layer.tick_interval_ms(), 1000 / 20);
  QElapsedTimer waited;
  waited.start();
  std::size_t frames_shown = 0;
  std::size_t last_frame = layer.frame_index();
  while (waited.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (layer.frame_index() != last_frame) {
      last_frame = layer.frame_index();
      ++frames_shown;
    }
  }
  EXPECT_EQ(layer.pos(), QPoint(112, 900));
  EXPECT_EQ(layer.tick_interval_ms(), 1000 / 12);  // arrived: back to the clip's rate
  // Ticks at the walking pace show no frame before the clip's time: at most 6 in 500 ms, with
  // slack.
  EXPECT_LE(frames_shown, 8u);
  EXPECT_GE(frames_shown, 1u);
  // A slide (the rise) moves at the walking pace too.
  layer.follow({{0, 1000}, {0, 900}, 0, 900});
  EXPECT_LE(layer.tick_interval_ms(), 1000 / 20);
}

TEST(PetLayerTest, ALimitedRateKeepsTheClipsPaceAndSkipsFramesBetween) {
  PetLayer layer;
  layer.play(PetFrames(catalog()).clip("/image/default/sleeping.json", 80, 1), false);
  layer.limit_rate(4);  // a 12 fps clip: every third frame
  layer.follow({{10, 10}, {10, 10}});
  QElapsedTimer waited;
  waited.start();
  while (layer.frame_index() == 0 && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  EXPECT_GE(layer.frame_index(), 2u);
}

}  // namespace
}  // namespace talmo::shell
