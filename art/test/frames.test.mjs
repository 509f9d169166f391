// The native layer's sheets: every body clip of every pet is drawn, its frames in order, each
// facing right (left-facing clips mirrored), pixel for pixel what the clip player draws.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { IMAGE_DIR } from '../build-clips.mjs';
import { CLIPS } from '../clips.mjs';
import { FRAME_SIZES, clipFrames, drawSheet, frameClips, sheetName, sheetSvg } from '../frames.mjs';
import { frameSvg, rasterise } from '../lib/render.mjs';

/**
 * The share of channels that differ by more than 8 between frame `n` of `sheet` and `frame` (both
 * `size` px), `frame` mirrored first when asked. Mirrored edges are smoothed a little differently,
 * so a correct frame differs in a few edge pixels; a neighbouring frame in its place differs in over 1 %.
 */
function differingShare(sheet, n, frame, size, mirrored) {
  let differing = 0;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const from = (y * size + (mirrored ? size - 1 - x : x)) * 4;
      const to = (y * sheet.width + n * size + x) * 4;
      for (let c = 0; c < 4; c++) if (Math.abs(frame.pixels[from + c] - sheet.pixels[to + c]) > 8) differing++;
    }
  }
  return differing / (size * size * 4);
}

describe('native pet frames', () => {
  test('cover the body clips of every pet, not the peeks and greetings', () => {
    const files = frameClips(CLIPS).map((clip) => clip.file).sort();
    const expected = [
      ...['carry', 'eating', 'happy', 'hungry', 'learning', 'sleeping'].map((n) => `default/${n}.json`),
      ...['otter', 'duck'].flatMap((pet) => ['eating', 'happy', 'hungry', 'idle', 'learning', 'sleeping'].map((n) => `${pet}/${n}.json`)),
    ].sort();
    assert.deepEqual(files, expected);
    assert.equal(sheetName(frameClips(CLIPS)[0], 120, 2), 'default/carry@120x2.png');
  });

  // A left-facing clip and a right-facing one, each at every size and ratio: first, middle and last frame.
  for (const file of ['default/sleeping.json', 'otter/idle.json']) {
    test(file, async () => {
      const clip = CLIPS.find((c) => c.file === file);
      const animation = JSON.parse(readFileSync(join(IMAGE_DIR, file), 'utf8'));
      const frames = await clipFrames(animation, clip.faces === 'left');
      assert.equal(frames.length, animation.op - animation.ip);
      const picked = [0, Math.floor(frames.length / 2), frames.length - 1];
      for (const size of FRAME_SIZES) {
        for (const scale of [1, 2]) {
          const sheet = drawSheet(sheetSvg(frames, animation.w, size), scale);
          const px = size * scale;
          assert.deepEqual([sheet.width, sheet.height], [frames.length * px, px]);
          for (const n of picked) {
            const alone = rasterise(await frameSvg(animation, n), px);
            const where = `${file} frame ${n} at ${size} x${scale}`;
            assert.ok(differingShare(sheet, n, alone, px, clip.faces === 'left') < 0.005, where);
          }
        }
      }
    });
  }
});
