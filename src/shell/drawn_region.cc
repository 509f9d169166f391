#include "shell/drawn_region.h"

#include <QRgb>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace talmo::shell {

namespace {

// Runs of one row of cells, keyed by their first and last-plus-one column.
using Runs = std::map<std::pair<int, int>, QRect>;

// Whether a pixel of the rows from `top` to `bottom` is shown between columns `left` and `end`.
bool any_shown(const QImage& pixels, int top, int bottom, int left, int end) {
  for (int y = top; y <= bottom; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = left; x < end; ++x) {
      if (qAlpha(row[x]) >= kShownAlpha) return true;
    }
  }
  return false;
}

// The runs of shown cells `cell` pixels wide in the rows from `top` to `bottom` of `span`.
void add_runs(const QImage& pixels, const QRect& span, int top, int bottom, int cell, Runs& above,
              Runs& now) {
  const int end = span.right() + 1;
  const auto shown = [&](int x) {
    return any_shown(pixels, top, bottom, x, std::min(x + cell, end));
  };
  int x = span.left();
  while (x < end) {
    while (x < end && !shown(x)) x += cell;
    if (x >= end) return;
    const int start = x;
    while (x < end && shown(x)) x += cell;
    const std::pair<int, int> key{start, std::min(x, end)};
    if (const auto same = above.find(key); same != above.end()) {
      QRect grown = same->second;
      grown.setBottom(bottom);
      above.erase(same);
      now.emplace(key, grown);
    } else {
      now.emplace(key, QRect(start, top, key.second - start, bottom - top + 1));
    }
  }
}

// The cover in cells of `cell` pixels, or nothing once it takes more than `most` rectangles.
std::optional<std::vector<QRect>> cover(const QImage& pixels, const std::vector<QRect>& rects,
                                        int cell, std::size_t most) {
  std::vector<QRect> done;
  Runs above;
  int last_row = -2;
  // A region's rectangles come in bands, each band's rectangles one top and height, left to right.
  for (std::size_t band = 0; band < rects.size();) {
    std::size_t end = band;
    while (end < rects.size() && rects[end].top() == rects[band].top()) ++end;
    // Rows skipped between bands end every rectangle open above them.
    if (rects[band].top() != last_row + 1) {
      for (auto& [key, rect] : above) done.push_back(rect);
      above.clear();
    }
    last_row = rects[band].bottom();
    for (int y = rects[band].top(); y <= rects[band].bottom(); y += cell) {
      const int bottom = std::min(y + cell - 1, rects[band].bottom());
      Runs now;
      for (std::size_t i = band; i < end; ++i)
        add_runs(pixels, rects[i], y, bottom, cell, above, now);
      for (auto& [key, rect] : above) done.push_back(rect);
      above = std::move(now);
      if (done.size() + above.size() > most) return std::nullopt;
    }
    band = end;
  }
  for (auto& [key, rect] : above) done.push_back(rect);
  return done;
}

}  // namespace

std::vector<QRect> drawn_rects(const QImage& picture, const QRegion& within) {
  const QRegion inside = within & picture.rect();
  if (inside.isEmpty()) return {};
  const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied ||
                                picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto rects = std::vector<QRect>(inside.begin(), inside.end());
  const int largest = std::max(pixels.width(), pixels.height());
  for (int cell = 1; cell < largest; cell *= 2) {
    if (auto covered = cover(pixels, rects, cell, kMostDrawnRects)) return std::move(*covered);
  }
  // Cells as large as the picture: every band's rectangle that shows anything, whole.
  return *cover(pixels, rects, largest, static_cast<std::size_t>(-1));
}

}  // namespace talmo::shell
