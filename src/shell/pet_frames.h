// PetFrames: the pet's clips as the build drew them (the packed "/pet-frames" sheets, see
// art/build-frames.mjs), cut into ready pictures for the native pet layer. Every frame faces
// right. Reads the packed index once; each clip is expanded and cut when asked for. Immutable after
// construction: clips may be cut on any thread.
#pragma once

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "assets/catalog.h"

namespace talmo::shell {

struct PetClipFrames {
  std::vector<QImage> frames;  // in order, each `size` logical pixels square at the asked ratio
  int fps = 0;
};

class PetFrames {
 public:
  explicit PetFrames(const assets::AssetCatalog& catalog);

  // Whether the build packed any frames.
  bool available() const { return !clips_.empty(); }
  // The frames of the clip at `clip_path` (its web path, "/image/default/carry.json"), `size`
  // logical pixels square for a screen of `ratio` device pixels per logical one: the packed sheet
  // of that size (else the next larger, else the largest, scaled smoothly) at the ratio rounded
  // (else ratio 1, scaled). No frames for a clip that was not packed or a sheet that is broken.
  PetClipFrames clip(const std::string& clip_path, int size, double ratio) const;

 private:
  struct Clip {
    int fps = 0;
    int frames = 0;
  };

  const assets::AssetCatalog& catalog_;
  std::map<std::string, Clip> clips_;
  std::vector<int> sizes_;   // ascending
  std::vector<int> ratios_;  // ascending
};

}  // namespace talmo::shell
