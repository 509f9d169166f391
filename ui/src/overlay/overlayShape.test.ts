import { describe, expect, it } from 'vitest';
import { flatRects, inward, OPAQUE_ALPHA, opaqueRects, placeRects } from './overlayShape';
import type { ViewRect } from './viewRect';

/** An RGBA picture from rows of '#' (opaque), '+' (just opaque enough), '-' (just too faint) and '.'. */
function picture(rows: string[]) {
  const width = rows[0].length;
  const data = new Uint8ClampedArray(width * rows.length * 4);
  rows.forEach((row, y) =>
    [...row].forEach((cell, x) => {
      data[(y * width + x) * 4 + 3] = { '#': 255, '+': OPAQUE_ALPHA, '-': OPAQUE_ALPHA - 1, '.': 0 }[cell] ?? 0;
    }),
  );
  return { data, width, height: rows.length };
}

/** Which pixels of a `width` x `height` area the rectangles cover, as rows like the picture's; '2' where two overlap. */
function coverage(rects: ViewRect[], width: number, height: number, at = { x: 0, y: 0 }): string[] {
  const counts = Array.from({ length: height }, () => new Array<number>(width).fill(0));
  for (const r of rects) {
    for (let y = r.y; y < r.y + r.height; y++) for (let x = r.x; x < r.x + r.width; x++) counts[y - at.y][x - at.x]++;
  }
  return counts.map((row) => row.map((n) => (n === 0 ? '.' : n === 1 ? '#' : '2')).join(''));
}

describe('opaqueRects', () => {
  it.each([
    { name: 'a blob with a hole and faint pixels', rows: ['..##..', '.####.', '##..#+', '.####-', '......'] },
    { name: 'nothing opaque', rows: ['-..', '...'] },
    { name: 'all opaque', rows: ['###', '###', '###'] },
    { name: 'two runs a row', rows: ['#.#', '#.#', '.#.'] },
  ])('covers exactly the opaque pixels, each once: $name', ({ rows }) => {
    const { data, width, height } = picture(rows);
    const expected = rows.map((row) => row.replace(/[#+]/g, '#').replace(/-/g, '.'));
    expect(coverage(opaqueRects(data, width, height), width, height)).toEqual(expected);
  });

  it('extends a run that spans the same columns down instead of adding a rectangle a row', () => {
    const { data, width, height } = picture(['.##.', '.##.', '.##.', '####']);
    expect(opaqueRects(data, width, height)).toEqual([
      { x: 1, y: 0, width: 2, height: 3 },
      { x: 0, y: 3, width: 4, height: 1 },
    ]);
  });
});

describe('placeRects', () => {
  it('scales to the box, mirrors a pet facing the other way and covers every pixel touched', () => {
    const rects = [{ x: 0, y: 0, width: 1, height: 2 }];
    const box = { x: 100.5, y: 50, width: 8, height: 8 }; // a 4-pixel picture drawn twice as large
    expect(placeRects(rects, 4, box, false)).toEqual([{ x: 100, y: 50, width: 3, height: 4 }]);
    expect(placeRects(rects, 4, box, true)).toEqual([{ x: 106, y: 50, width: 3, height: 4 }]);
  });
});

describe('inward', () => {
  it.each([
    { name: 'whole edges', box: [10, 20, 310, 120], rect: { x: 10, y: 20, width: 300, height: 100 } },
    // Painted snapped to the nearer edge, this box leaves the pixels at 10 and 310 out.
    { name: 'edges past the middle of a pixel', box: [10.6, 20.3, 310.3, 120.6], rect: { x: 11, y: 21, width: 299, height: 99 } },
    { name: 'edges before the middle of a pixel', box: [10.3, 20.6, 310.6, 120.3], rect: { x: 11, y: 21, width: 299, height: 99 } },
    { name: 'negative edges', box: [-20.5, -1.5, -10.5, 9.5], rect: { x: -20, y: -1, width: 9, height: 10 } },
    { name: 'no whole pixel across', box: [10.2, 20, 10.9, 30], rect: null },
  ])('keeps to the whole pixels inside the box: $name', ({ box: [left, top, right, bottom], rect }) => {
    expect(inward(left, top, right, bottom)).toEqual(rect);
  });
});

describe('flatRects', () => {
  it('lists x, y, width and height of each rectangle in a row', () => {
    expect(flatRects([{ x: 1, y: 2, width: 3, height: 4 }, { x: -5, y: 0, width: 1, height: 1 }])).toEqual([1, 2, 3, 4, -5, 0, 1, 1]);
  });
});
