// ClipCutter: cuts the pet's clips into frames on a worker thread of its own, so that a new clip
// never stalls the UI thread (expanding and decoding a sheet takes tens of milliseconds, and the
// page asks for its first clips while the windows are still starting). Only the clip asked for
// last is handed back, on the UI thread, once; asked for again while it is being cut, it is cut
// once. A clip asked for and replaced before its cut started is never cut: a page that asks for
// a new size every frame keeps the worker on one cut at a time, not a queue of them.
// UI thread only; the worker calls `source`, and what it reads must outlive this.
#pragma once

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "shell/pet_frames.h"

namespace talmo::shell {

struct ClipKey {
  std::string clip;
  std::int64_t size = 0;
  double ratio = 0;

  bool operator==(const ClipKey&) const = default;
};

class ClipCutter {
 public:
  using Source = std::function<PetClipFrames(const ClipKey&)>;
  using Cut = std::function<void(const ClipKey&, PetClipFrames)>;

  // `source` cuts a clip on the worker; `cut` receives each clip's frames on the UI thread.
  ClipCutter(Source source, Cut cut);

  // Cuts `key`'s clip unless it is being cut; a clip asked for before and not handed back yet
  // never is.
  void ask(const ClipKey& key);
  // The clip being cut is not handed back.
  void forget() {
    asked_.reset();
    ++generation_;
  }
  bool cutting(const ClipKey& key) const { return asked_ == key; }

 private:
  void deliver(const ClipKey& key, PetClipFrames clip);

  Source source_;
  Cut cut_;
  std::optional<ClipKey> asked_;
  std::atomic<std::uint64_t> generation_ = 0;  // of the last ask or forget
  QObject receiver_;                           // queued hand-backs die with it
  QThreadPool worker_;                         // goes first: waits for a cut that is running
};

}  // namespace talmo::shell
