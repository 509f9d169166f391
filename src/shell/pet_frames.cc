#include "shell/pet_frames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "logging/logging.h"

namespace talmo::shell {
namespace {

constexpr char kFramesRoot[] = "/pet-frames";

// The smallest of `ascending` at least `wanted`, else the largest; 0 when empty.
int at_least(const std::vector<int>& ascending, int wanted) {
  if (ascending.empty()) return 0;
  const auto found = std::lower_bound(ascending.begin(), ascending.end(), wanted);
  return found == ascending.end() ? ascending.back() : *found;
}

}  // namespace

PetFrames::PetFrames(const assets::AssetCatalog& catalog) : catalog_(catalog) {
  const std::optional<std::string> index = catalog.expand(std::string(kFramesRoot) + "/index.json");
  if (!index) return;
  try {
    const nlohmann::json parsed = nlohmann::json::parse(*index);
    sizes_ = parsed.at("sizes").get<std::vector<int>>();
    ratios_ = parsed.at("scales").get<std::vector<int>>();
    std::sort(sizes_.begin(), sizes_.end());
    std::sort(ratios_.begin(), ratios_.end());
    for (const auto& clip : parsed.at("clips")) {
      clips_[clip.at("path").get<std::string>()] = {clip.at("fps").get<int>(),
                                                    clip.at("frames").get<int>()};
    }
  } catch (const nlohmann::json::exception& error) {
    logging::logger("talmo_lib::pet_layer")->error("pet frames index unreadable: {}", error.what());
    clips_.clear();
  }
}

PetClipFrames PetFrames::clip(const std::string& clip_path, int size, double ratio) const {
  const auto found = clips_.find(clip_path);
  const std::string json = ".json";
  if (found == clips_.end() || size < 1 || found->second.frames < 1 || !clip_path.ends_with(json)) {
    return {};
  }
  const int wanted_ratio = std::max(1, static_cast<int>(std::lround(ratio)));
  const int packed_ratio =
      std::binary_search(ratios_.begin(), ratios_.end(), wanted_ratio) ? wanted_ratio : 1;
  const int packed_size =
      at_least(sizes_, static_cast<int>(std::ceil(size * ratio / packed_ratio)));
  // "/image/default/carry.json" -> "/pet-frames/default/carry@120x1.png"
  const std::string stem = clip_path.substr(6, clip_path.size() - 6 - json.size());
  const std::optional<std::string> png =
      catalog_.expand(std::string(kFramesRoot) + stem + "@" + std::to_string(packed_size) + "x" +
                      std::to_string(packed_ratio) + ".png");
  if (!png) return {};
  const QImage sheet =
      QImage::fromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()))
          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int side = packed_size * packed_ratio;
  const int count = found->second.frames;
  if (sheet.height() != side || sheet.width() != side * count) return {};

  const int device = static_cast<int>(std::lround(size * ratio));
  PetClipFrames result{{}, found->second.fps};
  result.frames.reserve(count);
  for (int n = 0; n < count; ++n) {
    QImage frame = sheet.copy(n * side, 0, side, side);
    if (side != device) {
      frame = frame.scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    frame.setDevicePixelRatio(ratio);
    result.frames.push_back(std::move(frame));
  }
  return result;
}

}  // namespace talmo::shell
