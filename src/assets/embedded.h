// The web interface packed into the program at build time (defined by generated code).
#pragma once

#include <span>

#include "assets/catalog.h"

namespace talmo::assets {

std::span<const EmbeddedAsset> embedded_assets();

}  // namespace talmo::assets
