// Draws every clip (several frames each, at the pet's default size and at the smallest) and every
// picture onto one sheet, tests/e2e/artifacts/art-gallery.png, for a person to look at.
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import { CLIPS } from './clips.mjs';
import { frameSvg, rasterise } from './lib/render.mjs';

const IMAGE_DIR = join(import.meta.dirname, '../ui/public/image');
const OUT = join(import.meta.dirname, '../tests/e2e/artifacts/art-gallery.png');
const FRAMES = 4;
const CELL = 120;
const SMALL = 80;
const LABEL = 210;

const dataUrl = (png) => `data:image/png;base64,${Buffer.from(png).toString('base64')}`;
const escape = (text) => text.replace(/[<>&]/g, (c) => `&#${c.charCodeAt(0)};`);

async function clipRow(clip, y) {
  const animation = JSON.parse(readFileSync(join(IMAGE_DIR, clip.file), 'utf8'));
  const parts = [`<text x="8" y="${y + CELL / 2}" font-size="14">${escape(clip.file)}</text>`];
  for (let n = 0; n < FRAMES; n++) {
    const frame = Math.floor((n * animation.op) / FRAMES);
    const svg = await frameSvg(animation, frame);
    parts.push(`<image x="${LABEL + n * CELL}" y="${y}" width="${CELL}" height="${CELL}" href="${dataUrl(rasterise(svg, CELL).png())}"/>`);
    if (n === 0) {
      parts.push(`<image x="${LABEL + FRAMES * CELL + 10}" y="${y + CELL - SMALL}" width="${SMALL}" height="${SMALL}" href="${dataUrl(rasterise(svg, SMALL).png())}"/>`);
    }
  }
  return parts.join('');
}

function pictureRows(folder, size, y, width) {
  const files = readdirSync(join(IMAGE_DIR, folder)).filter((f) => /\.(png|svg)$/.test(f) && !f.includes('@2x')).sort();
  const perRow = Math.floor((width - LABEL) / (size + 12));
  const parts = [`<text x="8" y="${y + size / 2}" font-size="14">${folder || 'image'}/</text>`];
  files.forEach((file, n) => {
    const bytes = readFileSync(join(IMAGE_DIR, folder, file));
    const href = file.endsWith('.svg') ? `data:image/svg+xml;base64,${bytes.toString('base64')}` : dataUrl(bytes);
    const x = LABEL + (n % perRow) * (size + 12);
    const top = y + Math.floor(n / perRow) * (size + 12);
    parts.push(`<image x="${x}" y="${top}" width="${size}" height="${size}" href="${href}"/>`);
  });
  return { svg: parts.join(''), height: Math.ceil(files.length / perRow) * (size + 12) };
}

const width = LABEL + FRAMES * CELL + SMALL + 30;
const rows = [];
let y = 10;
for (const clip of CLIPS) {
  rows.push(await clipRow(clip, y));
  y += CELL + 6;
}
for (const [folder, size] of [['badges', 80], ['badge', 64], ['icons', 32], ['flags', 48], ['', 96]]) {
  try {
    const { svg, height } = pictureRows(folder, size, y + 10, width);
    rows.push(svg);
    y += height + 16;
  } catch (error) {
    if (error.code !== 'ENOENT') throw error;
  }
}
const sheet = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${y + 10}" font-family="DejaVu Sans">`
  + `<rect width="100%" height="100%" fill="#f4f1ea"/>${rows.join('')}</svg>`;
mkdirSync(join(OUT, '..'), { recursive: true });
writeFileSync(OUT, new Resvg(sheet).render().asPng());
console.log(`wrote ${OUT}`);
