#include "shell/clip_cutter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "assets/embedded.h"

namespace talmo::shell {
namespace {

const PetFrames& frames() {
  static const assets::AssetCatalog catalog(assets::embedded_assets());
  static const PetFrames packed(catalog);
  return packed;
}

PetClipFrames cut(const ClipKey& key) {
  return frames().clip(key.clip, static_cast<int>(key.size), key.ratio);
}

const ClipKey kCarry{"/image/default/carry.json", 120, 1};
const ClipKey kSleeping{"/image/default/sleeping.json", 80, 1};

struct HandedBack {
  ClipKey key;
  std::size_t frames = 0;
  bool on_ui_thread = false;
};

class ClipCutterTest : public ::testing::Test {
 protected:
  ClipCutter::Cut record() {
    return [this](const ClipKey& key, PetClipFrames clip) {
      handed_.push_back({key, clip.frames.size(), QThread::currentThread() == qApp->thread()});
    };
  }

  // Hand-backs come in the order the clips were asked for: once the last has come, every
  // earlier one has been handed back or dropped.
  void run_until_handed(const ClipKey& last) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      QCoreApplication::processEvents();
      if (!handed_.empty() && handed_.back().key == last) return;
      QThread::msleep(2);
    }
    FAIL() << "never handed back: " << last.clip;
  }

  // Whatever was still queued comes and goes.
  static void settle() {
    for (int pass = 0; pass < 20; ++pass) {
      QCoreApplication::processEvents();
      QThread::msleep(2);
    }
  }

  std::vector<HandedBack> handed_;
};

TEST_F(ClipCutterTest, HandsTheFramesBackOnTheUiThreadAfterTheAskReturns) {
  ClipCutter cutter(cut, record());
  cutter.ask(kCarry);
  EXPECT_TRUE(handed_.empty());
  EXPECT_TRUE(cutter.cutting(kCarry));
  run_until_handed(kCarry);
  ASSERT_EQ(handed_.size(), 1u);
  EXPECT_EQ(handed_[0].frames, 24u);
  EXPECT_TRUE(handed_[0].on_ui_thread);
  EXPECT_FALSE(cutter.cutting(kCarry));
}

TEST_F(ClipCutterTest, HandsBackOnlyTheClipAskedForLast) {
  struct Row {
    const char* name;
    std::vector<ClipKey> asked;
    bool forget_first = false;
  } rows[] = {
      {"a later clip replaces one being cut", {kCarry, kSleeping}},
      {"a clip asked twice in a row is handed back once", {kSleeping, kSleeping}},
      {"back to the first clip before the second is ready", {kCarry, kSleeping, kCarry}},
      {"a forgotten clip is dropped", {kCarry, kSleeping}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    handed_.clear();
    ClipCutter cutter(cut, record());
    cutter.ask(row.asked.front());
    if (row.forget_first) cutter.forget();
    for (std::size_t n = 1; n < row.asked.size(); ++n) cutter.ask(row.asked[n]);
    run_until_handed(row.asked.back());
    settle();
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].key, row.asked.back());
  }
}

TEST_F(ClipCutterTest, SizesAskedForWhileACutRunsAreNotCutButTheLast) {
  std::atomic<int> cuts = 0;
  std::atomic<bool> released = false;
  ClipCutter cutter(
      [&](const ClipKey& key) {
        ++cuts;
        while (!released) QThread::msleep(1);  // the first cut takes its time
        return cut(key);
      },
      record());
  cutter.ask(kCarry);
  while (cuts == 0) QThread::msleep(1);
  ClipKey last = kCarry;
  for (std::int64_t size = 60; size < 260; ++size) {
    last.size = size;
    cutter.ask(last);
  }
  released = true;
  run_until_handed(last);
  settle();
  EXPECT_EQ(cuts, 2) << "the one running and the last";
  ASSERT_EQ(handed_.size(), 1u);
  EXPECT_EQ(handed_[0].frames, 24u);
}

TEST_F(ClipCutterTest, GoingWhileACutRunsHandsNothingBack) {
  auto cutter = std::make_unique<ClipCutter>(cut, record());
  cutter->ask(kSleeping);
  cutter.reset();  // waits for the cut
  settle();
  EXPECT_TRUE(handed_.empty());
}

}  // namespace
}  // namespace talmo::shell
