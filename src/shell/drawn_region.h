// What a window's picture draws: without a compositor every shown pixel the picture leaves
// transparent is black, so the window is shown only where its last painted picture is opaque.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <vector>

namespace talmo::shell {

// A pixel at least this opaque is shown: without a compositor a fainter one shows dark.
inline constexpr int kShownAlpha = 128;

// The most rectangles a shape traced from a picture may have: a pet with its bubbles and dialogs
// needs a few hundred, while a page of fine detail (a one-pixel checkerboard: a million) would
// keep the X server, and the UI thread waiting on it, busy for seconds a frame.
inline constexpr std::size_t kMostDrawnRects = 4096;

// The pixels of `picture` (premultiplied ARGB) inside `within` that are at least kShownAlpha
// opaque, as rectangles: each row's runs, a run over the same columns as the row above extending
// that rectangle down. When that takes more than kMostDrawnRects rectangles, the same over square
// cells of 2, 4, 8... pixels, a cell shown whole when any of its pixels is: every shown pixel
// covered, in as few rectangles as the finest cells allow. Picture pixels; `within` is cut to the
// picture.
std::vector<QRect> drawn_rects(const QImage& picture, const QRegion& within);

}  // namespace talmo::shell
