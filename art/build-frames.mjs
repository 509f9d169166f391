// Draws the frames of the native pet layer from the committed clips under ui/public/image/ into
// <out folder>: one sheet per clip, size and device pixel ratio, and index.json. Run by the
// program's build; ratio 1 by default (a build for high-density screens adds 2).
//   node build-frames.mjs <out folder> [pixel ratio ...]
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { IMAGE_DIR } from './build-clips.mjs';
import { CLIPS } from './clips.mjs';
import { FRAME_SIZES, clipFrames, drawSheet, frameClips, frameIndex, sheetName, sheetSvg } from './frames.mjs';

const [out, ...ratios] = process.argv.slice(2);
if (!out) {
  console.error('usage: node build-frames.mjs <out folder> [pixel ratio ...]');
  process.exit(2);
}
const scales = ratios.length > 0 ? ratios.map(Number) : [1];
const entries = [];
for (const clip of frameClips(CLIPS)) {
  const animation = JSON.parse(readFileSync(join(IMAGE_DIR, clip.file), 'utf8'));
  const frames = await clipFrames(animation, clip.faces === 'left');
  for (const size of FRAME_SIZES) {
    const svg = sheetSvg(frames, animation.w, size);
    for (const scale of scales) {
      const target = join(out, sheetName(clip, size, scale));
      mkdirSync(dirname(target), { recursive: true });
      writeFileSync(target, drawSheet(svg, scale).png());
    }
  }
  entries.push({ path: `/image/${clip.file}`, fps: animation.fr, frames: frames.length });
}
writeFileSync(join(out, 'index.json'), `${JSON.stringify(frameIndex(scales, entries))}\n`);
