/// <reference types="node" />
// Every picture and clip that the interface names is among the web assets and loads: PNGs decode
// to a square of a useful size, clips are Lottie JSON, SVGs parse.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { ACHIEVEMENT_META } from './i18n/achievements';
import { PET_REGISTRY } from './pets/registry';
import { ICON_MANIFEST, iconPngPath } from './widgets/icons';

const PUBLIC = join(__dirname, '../public');
const read = (url: string) => readFileSync(join(PUBLIC, url));

/** Width and height of a PNG whose image data inflates to exactly what its header promises. */
function decodePng(bytes: Buffer): { width: number; height: number } {
  expect(bytes.subarray(0, 8)).toEqual(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  let offset = 8;
  let header: Buffer | null = null;
  const data: Buffer[] = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('ascii', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') header = body;
    if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  if (!header) throw new Error('no PNG header');
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[header[9]] ?? 1;
  const rowBytes = 1 + Math.ceil((width * channels * header[8]) / 8);
  expect(inflateSync(Buffer.concat(data)).length).toBe(rowBytes * height);
  return { width, height };
}

function expectSquarePng(url: string, minimum: number) {
  const { width, height } = decodePng(read(url));
  expect(width, url).toBe(height);
  expect(width, url).toBeGreaterThanOrEqual(minimum);
}

describe('web assets that the interface names', () => {
  it('has a 512 x 512 clip for every state of every pet', () => {
    const paths = new Set(PET_REGISTRY.flatMap((pet) => Object.values(pet.clips)));
    for (const pet of PET_REGISTRY) paths.add(`/image/${pet.id}/hi.json`);
    for (const level of [1, 2, 3, 4]) paths.add(`/image/animationstreak/streak${level}.json`);
    for (const path of paths) {
      const clip = JSON.parse(read(path).toString('utf8'));
      expect([clip.w, clip.h], path).toEqual([512, 512]);
      expect(clip.layers.length, path).toBeGreaterThan(0);
    }
  });

  it('has a picture for every icon that has one, and a badge for every achievement', () => {
    for (const [name, entry] of Object.entries(ICON_MANIFEST)) {
      if (entry.picture) expectSquarePng(iconPngPath(name), 32);
    }
    for (const key of Object.keys(ACHIEVEMENT_META)) expectSquarePng(`/image/badges/${key}.png`, 112);
  });

  it('has the level frames at both densities, the logos, the flags and the favicon', () => {
    for (const frame of ['level-hex', 'level-round', 'level-shield']) {
      const single = decodePng(read(`/image/badge/${frame}.png`));
      expect(decodePng(read(`/image/badge/${frame}@2x.png`)).width).toBe(single.width * 2);
    }
    expectSquarePng('/image/logo.png', 256);
    expectSquarePng('/image/logo-bird.png', 256);
    const favicon = readFileSync(join(__dirname, '../index.html'), 'utf8').match(/rel="icon"[^>]*href="([^"]+)"/)?.[1];
    for (const svg of ['/image/flags/en.svg', '/image/flags/zh.svg', favicon ?? 'no favicon link']) {
      const parsed = new DOMParser().parseFromString(read(svg).toString('utf8'), 'image/svg+xml');
      expect(parsed.documentElement.nodeName, svg).toBe('svg');
    }
  });
});
