#include "shell/drawn_region.h"

#include <QRgb>
#include <map>
#include <utility>

namespace talmo::shell {

namespace {

// Runs of one row, keyed by their first and last-plus-one column.
using Runs = std::map<std::pair<int, int>, QRect>;

void add_runs(const QRgb* row, const QRect& span, int y, Runs& above, Runs& now) {
  int x = span.left();
  const int end = span.right() + 1;
  while (x < end) {
    while (x < end && qAlpha(row[x]) < kShownAlpha) ++x;
    if (x >= end) return;
    const int start = x;
    while (x < end && qAlpha(row[x]) >= kShownAlpha) ++x;
    const std::pair<int, int> key{start, x};
    if (const auto same = above.find(key); same != above.end()) {
      QRect grown = same->second;
      grown.setBottom(y);
      above.erase(same);
      now.emplace(key, grown);
    } else {
      now.emplace(key, QRect(start, y, x - start, 1));
    }
  }
}

}  // namespace

std::vector<QRect> drawn_rects(const QImage& picture, const QRegion& within) {
  std::vector<QRect> done;
  const QRegion inside = within & picture.rect();
  if (inside.isEmpty()) return done;
  const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied ||
                                picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A region's rectangles come in bands, each band's rectangles one top and height, left to right.
  const auto rects = std::vector<QRect>(inside.begin(), inside.end());
  Runs above;
  int last_row = -2;
  for (std::size_t band = 0; band < rects.size();) {
    std::size_t end = band;
    while (end < rects.size() && rects[end].top() == rects[band].top()) ++end;
    // Rows skipped between bands end every rectangle open above them.
    if (rects[band].top() != last_row + 1) {
      for (auto& [key, rect] : above) done.push_back(rect);
      above.clear();
    }
    last_row = rects[band].bottom();
    for (int y = rects[band].top(); y <= rects[band].bottom(); ++y) {
      Runs now;
      const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
      for (std::size_t i = band; i < end; ++i) add_runs(row, rects[i], y, above, now);
      for (auto& [key, rect] : above) done.push_back(rect);
      above = std::move(now);
    }
    band = end;
  }
  for (auto& [key, rect] : above) done.push_back(rect);
  return done;
}

}  // namespace talmo::shell
