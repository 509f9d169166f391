// Writes every picture's SVG source under art/svg/ and its PNGs under ui/public/image/; the logo
// also becomes the favicon and the program icons under icons/.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import { icns, ico } from './lib/iconfiles.mjs';
import { logo, pictures } from './pictures.mjs';

const ROOT = join(import.meta.dirname, '..');
const SOURCE_DIR = join(import.meta.dirname, 'svg');
const IMAGE_DIR = join(ROOT, 'ui/public/image');

function write(path, data) {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, data);
}

const png = (svg, width) =>
  new Resvg(svg, { fitTo: { mode: 'width', value: width }, font: { loadSystemFonts: true, defaultFontFamily: 'DejaVu Sans' } })
    .render().asPng();

for (const picture of pictures()) {
  write(join(SOURCE_DIR, picture.source), picture.svg);
  if (picture.copy) write(join(IMAGE_DIR, picture.copy), picture.svg);
  for (const [file, width] of Object.entries(picture.png ?? {})) write(join(IMAGE_DIR, file), png(picture.svg, width));
}

const mark = logo();
write(join(ROOT, 'ui/public/favicon.svg'), mark);
write(join(ROOT, 'icons/32x32.png'), png(mark, 32));
write(join(ROOT, 'icons/128x128.png'), png(mark, 128));
write(join(ROOT, 'icons/128x128@2x.png'), png(mark, 256));
write(join(ROOT, 'icons/icon.ico'), ico([16, 32, 48, 64, 128, 256].map((size) => ({ size, png: png(mark, size) }))));
write(join(ROOT, 'icons/icon.icns'), icns([['ic07', 128], ['ic08', 256], ['ic09', 512]].map(([type, size]) => ({ type, png: png(mark, size) }))));
console.log('wrote the pictures');
