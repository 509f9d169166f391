// ClipCutter: cuts the pet's clips into frames on a worker thread of its own, so that a new clip
// never stalls the UI thread (expanding and decoding a sheet takes tens of milliseconds, and the
// page asks for its first clips while the windows are still starting). Only the clip asked for
// last is handed back, on the UI thread, once; asked for again while it is being cut, it is cut
// once.
// UI thread only; the worker reads `frames`, which must outlive this.
#pragma once

#include <QObject>
#include <QThreadPool>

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
  using Cut = std::function<void(const ClipKey&, PetClipFrames)>;

  // `cut` receives each clip's frames on the UI thread.
  ClipCutter(const PetFrames& frames, Cut cut);

  // Cuts `key`'s clip unless it is being cut; a clip asked for before and not handed back yet
  // never is.
  void ask(const ClipKey& key);
  // The clip being cut is not handed back.
  void forget() { asked_.reset(); }
  bool cutting(const ClipKey& key) const { return asked_ == key; }

 private:
  void deliver(const ClipKey& key, PetClipFrames clip);

  const PetFrames& frames_;
  Cut cut_;
  std::optional<ClipKey> asked_;
  QObject receiver_;    // queued hand-backs die with it
  QThreadPool worker_;  // goes first: waits for a cut that is running
};

}  // namespace talmo::shell
