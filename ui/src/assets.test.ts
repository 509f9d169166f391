/// <reference types="node" />
// Every picture and clip address that the interface's code can ask for is among the packed web
// assets (the public folder, packed whole) and reads as what it claims to be. Addresses are taken
// from the code itself: a fixed address must exist; an address built from a value must be one of
// the families listed here, whose values are enumerated from the code's own tables.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { inflateSync } from 'node:zlib';
import { ACHIEVEMENT_META } from './i18n/achievements';
import { PET_REGISTRY } from './pets/registry';
import { badgePicture, STREAK_FLAME_SIZE } from './progress/progressRules';
import { FLAG_LANGUAGES, flagPicture } from './widgets/flags';
import { ICON_MANIFEST, iconPngPath } from './widgets/icons';

const UI = join(__dirname, '..');
const PUBLIC = join(UI, 'public');
const read = (url: string) => readFileSync(join(PUBLIC, url));

/** The values each address template of the code can take, keyed by the template as written. */
const FAMILIES: Record<string, () => string[]> = {
  '/image/${id}/${names[state]}.json': () => PET_REGISTRY.flatMap((pet) => Object.values(pet.clips)),
  '/image/${petId}/hi.json': () => PET_REGISTRY.map((pet) => `/image/${pet.id}/hi.json`),
  '/image/animationstreak/streak${level}.json': () => Object.keys(STREAK_FLAME_SIZE).map((level) => `/image/animationstreak/streak${level}.json`),
  '/image/badges/${encodeURIComponent(key)}.png': () => Object.keys(ACHIEVEMENT_META).map(badgePicture),
  '/image/icons/${name}.png': () => Object.keys(ICON_MANIFEST).filter((name) => ICON_MANIFEST[name].picture).map(iconPngPath),
  '/image/flags/${lang}.svg': () => FLAG_LANGUAGES.map(flagPicture),
};

function sourceFiles(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.(tsx?|css)$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** Every address the code and the page names, fixed or templated, with the file naming it. */
function namedAddresses(): { address: string; file: string }[] {
  const files = [...sourceFiles(join(UI, 'src')), join(UI, 'index.html')];
  return files.flatMap((file) =>
    [...readFileSync(file, 'utf8').matchAll(/\/(?:image|favicon)[^\s'"`,()$]*(?:\$\{[^}]*\}[^\s'"`,()$]*)*/g)].map((match) => ({
      address: match[0],
      file: relative(UI, file),
    })),
  );
}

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

/** The asset at `address` reads as its kind: a PNG decodes, a clip is 512 x 512 Lottie, an SVG parses. */
function expectReadable(address: string) {
  const bytes = read(decodeURIComponent(address));
  if (address.endsWith('.png')) decodePng(bytes);
  else if (address.endsWith('.json')) {
    const clip = JSON.parse(bytes.toString('utf8'));
    expect([clip.w, clip.h], address).toEqual([512, 512]);
    expect(clip.layers.length, address).toBeGreaterThan(0);
  } else if (address.endsWith('.svg')) {
    const parsed = new DOMParser().parseFromString(bytes.toString('utf8'), 'image/svg+xml');
    expect(parsed.documentElement.nodeName, address).toBe('svg');
  } else throw new Error(`no check for the kind of ${address}`);
}

describe('web assets that the interface asks for', () => {
  const named = namedAddresses();

  it('finds the addresses in the code, each fixed one or of a listed family', () => {
    expect(named.length).toBeGreaterThan(5);
    const unlisted = named.filter(({ address }) => address.includes('${') && !(address in FAMILIES));
    expect(unlisted, 'an address built from a value no family lists').toEqual([]);
  });

  it('has every fixed address and every value of every family among the packed assets, readable', () => {
    const addresses = new Set(named.filter(({ address }) => !address.includes('${')).map(({ address }) => address));
    for (const family of new Set(named.map(({ address }) => address).filter((address) => address in FAMILIES))) {
      const values = FAMILIES[family]();
      expect(values.length, family).toBeGreaterThan(0);
      values.forEach((value) => addresses.add(value));
    }
    const missing = [...addresses].filter((address) => {
      try {
        read(decodeURIComponent(address));
        return false;
      } catch {
        return true;
      }
    });
    expect(missing).toEqual([]);
    addresses.forEach(expectReadable);
  });

  it('has pictures of useful sizes: icons, badges, logos, and level frames at both densities', () => {
    const square = (address: string, minimum: number) => {
      const { width, height } = decodePng(read(address));
      expect(width, address).toBe(height);
      expect(width, address).toBeGreaterThanOrEqual(minimum);
    };
    FAMILIES['/image/icons/${name}.png']().forEach((address) => square(address, 32));
    FAMILIES['/image/badges/${encodeURIComponent(key)}.png']().forEach((address) => square(decodeURIComponent(address), 112));
    square('/image/logo.png', 256);
    square('/image/logo-bird.png', 256);
    for (const frame of ['level-hex', 'level-round', 'level-shield']) {
      const single = decodePng(read(`/image/badge/${frame}.png`));
      expect(decodePng(read(`/image/badge/${frame}@2x.png`)).width).toBe(single.width * 2);
    }
  });
});
