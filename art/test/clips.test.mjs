// Every clip is valid Lottie of the required size, rate and length, small enough, drawn by the
// light player into a visible first frame, and exactly what the generator makes today.
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { IMAGE_DIR, clipJson } from '../build-clips.mjs';
import { CLIPS } from '../clips.mjs';
import { frameSvg, opaqueShare, rasterise } from '../lib/render.mjs';

const MAX_BYTES = 100 * 1024;

// Every animated value of a loop ends where it starts, so the clip does not jump as it repeats.
function jumpsAtLoop(node, where = '') {
  if (Array.isArray(node)) return node.flatMap((item, n) => jumpsAtLoop(item, `${where}/${n}`));
  if (node === null || typeof node !== 'object') return [];
  if (node.a === 1 && Array.isArray(node.k)) {
    const first = node.k[0].s;
    const last = node.k[node.k.length - 1].s;
    return JSON.stringify(first) === JSON.stringify(last) ? [] : [where];
  }
  return Object.entries(node).flatMap(([key, value]) => jumpsAtLoop(value, `${where}/${node.nm ?? key}`));
}

describe('pet and streak clips', () => {
  test('cover every clip the interface plays', () => {
    const files = CLIPS.map((clip) => clip.file).sort();
    const expected = [
      ...['carry', 'eating', 'happy', 'hi', 'hungry', 'learning', 'peek', 'sleeping'].map((n) => `default/${n}.json`),
      ...['otter', 'duck'].flatMap((pet) =>
        ['eating', 'happy', 'hi', 'hungry', 'idle', 'learning', 'sleeping'].map((n) => `${pet}/${n}.json`)),
      ...[1, 2, 3, 4].map((n) => `animationstreak/streak${n}.json`),
    ].sort();
    assert.deepEqual(files, expected);
  });

  for (const clip of CLIPS) {
    test(clip.file, async () => {
      const path = join(IMAGE_DIR, clip.file);
      const text = readFileSync(path, 'utf8');
      assert.ok(statSync(path).size < MAX_BYTES, `${statSync(path).size} bytes`);
      assert.ok(text === clipJson(clip), 'the committed clip is stale: run npm run build in art/');

      const animation = JSON.parse(text);
      assert.equal(animation.w, 512);
      assert.equal(animation.h, 512);
      assert.equal(animation.fr, clip.file === 'default/peek.json' ? 30 : 12);
      assert.equal(animation.ip, 0);
      const seconds = animation.op / animation.fr;
      assert.ok(seconds >= 1 && seconds <= 3, `${seconds} s`);
      assert.ok(animation.layers.length > 0);
      for (const layer of animation.layers) assert.ok(layer.ip <= 0 && layer.op >= animation.op, 'a layer ends early');

      // A peek starts with the pet just inside the edge; every other clip opens on all of it.
      const first = opaqueShare(rasterise(await frameSvg(animation, 0), 128));
      assert.ok(first > (clip.loops ? 0.1 : 0.005), `first frame covers ${first}`);
      const middle = opaqueShare(rasterise(await frameSvg(animation, Math.floor(animation.op / 2)), 128));
      assert.ok(middle > 0.1, `middle frame covers ${middle}`);
      if (clip.loops) assert.deepEqual(jumpsAtLoop(animation.layers), []);
    });
  }
});
