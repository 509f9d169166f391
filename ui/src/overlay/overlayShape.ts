// What the overlay draws, as rectangles: without a compositor the shell shows the overlay only
// there, since every transparent pixel would show black. A clip is traced by its pixels, a box by
// the whole pixels inside its bounds (drawn square while shaped). Overlay coordinates.
import type { ViewRect } from './viewRect';

/** A pixel at least this opaque is shown: without a compositor a fainter one shows dark. */
export const OPAQUE_ALPHA = 128;

/**
 * The opaque pixels of an RGBA picture as rectangles: the runs of each row, and a run that spans
 * the same columns as the row above extends that rectangle down. Picture pixels.
 */
export function opaqueRects(data: Uint8ClampedArray, width: number, height: number): ViewRect[] {
  const done: ViewRect[] = [];
  let open = new Map<string, ViewRect>();
  for (let y = 0; y < height; y++) {
    const next = new Map<string, ViewRect>();
    let x = 0;
    while (x < width) {
      while (x < width && data[(y * width + x) * 4 + 3] < OPAQUE_ALPHA) x++;
      if (x >= width) break;
      const start = x;
      while (x < width && data[(y * width + x) * 4 + 3] >= OPAQUE_ALPHA) x++;
      const key = `${start} ${x}`;
      const above = open.get(key);
      if (above) {
        above.height++;
        open.delete(key);
        next.set(key, above);
      } else {
        next.set(key, { x: start, y, width: x - start, height: 1 });
      }
    }
    done.push(...open.values());
    open = next;
  }
  done.push(...open.values());
  return done;
}

/** `rects` of a picture `pixels` wide drawn over `box` (mirrored left to right when `mirrored`), covering every pixel they touch. */
export function placeRects(rects: ViewRect[], pixels: number, box: ViewRect, mirrored: boolean): ViewRect[] {
  const scale = box.width / Math.max(1, pixels);
  return rects.map((r) => {
    const left = mirrored ? pixels - r.x - r.width : r.x;
    return outward(box.x + left * scale, box.y + r.y * scale, box.x + (left + r.width) * scale, box.y + (r.y + r.height) * scale);
  });
}

/** The box from (left, top) to (right, bottom), grown to whole pixels. */
export function outward(left: number, top: number, right: number, bottom: number): ViewRect {
  const x = Math.floor(left);
  const y = Math.floor(top);
  return { x, y, width: Math.ceil(right) - x, height: Math.ceil(bottom) - y };
}

/**
 * The whole pixels inside the box from (left, top) to (right, bottom), or null when there are none.
 * A box painted at a fractional edge covers the pixel there partly or, snapped to the nearer
 * pixel edge, not at all: shown, an uncovered pixel is black, while a cut one only shows the
 * desktop.
 */
export function inward(left: number, top: number, right: number, bottom: number): ViewRect | null {
  const x = Math.ceil(left);
  const y = Math.ceil(top);
  const width = Math.floor(right) - x;
  const height = Math.floor(bottom) - y;
  return width > 0 && height > 0 ? { x, y, width, height } : null;
}

/** The rectangles as the shell takes them: x, y, width, height of each, one after another. */
export const flatRects = (rects: ViewRect[]): number[] => rects.flatMap((r) => [r.x, r.y, r.width, r.height]);
