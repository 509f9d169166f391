// Writes every clip of clips.mjs as Lottie JSON under ui/public/image/.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { CLIPS } from './clips.mjs';
import { toLottie } from './lib/lottie.mjs';

export const IMAGE_DIR = join(import.meta.dirname, '../ui/public/image');

export function clipJson(clip) {
  const { rig, motion } = clip.make();
  const animation = toLottie(rig, motion, {
    name: clip.file.replace(/\.json$/, ''), fps: clip.fps, length: clip.length, mirror: clip.faces === 'left',
  });
  return `${JSON.stringify(animation)}\n`;
}

if (import.meta.main ?? process.argv[1] === import.meta.filename) {
  for (const clip of CLIPS) {
    const target = join(IMAGE_DIR, clip.file);
    mkdirSync(dirname(target), { recursive: true });
    writeFileSync(target, clipJson(clip));
  }
  console.log(`wrote ${CLIPS.length} clips`);
}
