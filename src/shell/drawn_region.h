// What a window's picture draws: without a compositor every shown pixel the picture leaves
// transparent is black, so the window is shown only where its last painted picture is opaque.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

namespace talmo::shell {

// A pixel at least this opaque is shown: without a compositor a fainter one shows dark.
inline constexpr int kShownAlpha = 128;

// The pixels of `picture` (premultiplied ARGB) inside `within` that are at least kShownAlpha
// opaque, as rectangles: each row's runs, a run over the same columns as the row above extending
// that rectangle down. Picture pixels; `within` is cut to the picture.
std::vector<QRect> drawn_rects(const QImage& picture, const QRegion& within);

}  // namespace talmo::shell
