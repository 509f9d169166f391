// The packed web interface: the table rows come from the asset packer's index.
#include <array>
#include <cstddef>

#include "assets/embedded.h"

extern "C" const char talmo_assets_blob[];

namespace talmo::assets {
namespace {

struct Row {
  const char* path;
  std::size_t offset;
  std::size_t size;
};

constexpr Row kRows[] = {
#include "assets_index.inc"
};

std::array<EmbeddedAsset, std::size(kRows)> make_table() {
  std::array<EmbeddedAsset, std::size(kRows)> table;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    table[i] = {kRows[i].path,
                std::string_view(talmo_assets_blob + kRows[i].offset, kRows[i].size)};
  }
  return table;
}

}  // namespace

std::span<const EmbeddedAsset> embedded_assets() {
  static const auto table = make_table();
  return table;
}

}  // namespace talmo::assets
