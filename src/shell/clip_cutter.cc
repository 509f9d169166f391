#include "shell/clip_cutter.h"

#include <utility>

namespace talmo::shell {

ClipCutter::ClipCutter(const PetFrames& frames, Cut cut) : frames_(frames), cut_(std::move(cut)) {
  // One at a time: a clip asked for later is wanted after an earlier one anyway.
  worker_.setMaxThreadCount(1);
}

void ClipCutter::ask(const ClipKey& key) {
  if (asked_ == key) return;
  asked_ = key;
  worker_.start([this, key] {
    PetClipFrames clip = frames_.clip(key.clip, static_cast<int>(key.size), key.ratio);
    QMetaObject::invokeMethod(
        &receiver_,
        [this, key, clip = std::move(clip)]() mutable { deliver(key, std::move(clip)); },
        Qt::QueuedConnection);
  });
}

void ClipCutter::deliver(const ClipKey& key, PetClipFrames clip) {
  if (asked_ != key) return;
  asked_.reset();
  cut_(key, std::move(clip));
}

}  // namespace talmo::shell
