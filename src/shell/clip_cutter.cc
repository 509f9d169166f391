#include "shell/clip_cutter.h"

#include <utility>

namespace talmo::shell {

ClipCutter::ClipCutter(Source source, Cut cut) : source_(std::move(source)), cut_(std::move(cut)) {
  // One at a time: a clip asked for later is wanted after an earlier one anyway.
  worker_.setMaxThreadCount(1);
}

void ClipCutter::ask(const ClipKey& key) {
  if (asked_ == key) return;
  asked_ = key;
  const std::uint64_t generation = ++generation_;
  worker_.start([this, key, generation] {
    if (generation_ != generation) return;  // replaced before its turn
    PetClipFrames clip = source_(key);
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
