// The otter: brown, upright, with a cream face and belly and a thick tail, facing right.
import { part, ellipse, path } from '../lib/rig.mjs';
import { eyeParts } from './face.mjs';

const INK = '#3e2616';
const line = (lw = 12) => ({ line: INK, lw });
const FUR = '#a66a43';
const DARK = '#7a4a2c';
const CREAM = '#f6e2c6';

function foot(name, x) {
  return part(name, [x, 410], [ellipse(x, 434, 30, 15, { fill: DARK, ...line(10) })]);
}

function arm(name, x, fill) {
  return part(name, [x, 282], [
    path(`M${x - 14} 276 Q${x + 20} 300 ${x + 14} 346 Q${x - 2} 362 ${x - 12} 344 Q${x - 6} 310 ${x - 26} 290 Z`, { fill, ...line(10) }),
  ]);
}

function head() {
  return part('head', [262, 250], [
    ellipse(196, 150, 20, 18, { fill: DARK, ...line(10) }),
    ellipse(324, 144, 20, 18, { fill: DARK, ...line(10) }),
    ellipse(262, 196, 98, 82, { fill: FUR, ...line() }),
    ellipse(292, 224, 58, 38, { fill: CREAM }),
    ...eyeParts({
      centre: [276, 184], eyes: [[238, 186, 14, 18], [318, 182, 13, 17]], colour: '#2a170c', ink: INK,
      shut: 'M224 188 Q238 200 252 188 M305 186 Q318 197 331 186',
      happy: 'M224 192 Q238 170 252 192 M305 190 Q318 170 331 190',
      brows: 'M222 162 L250 152 M306 152 L332 162',
    }),
    ellipse(206, 220, 16, 10, { fill: '#f59a9a' }),
    ellipse(350, 214, 12, 9, { fill: '#f59a9a' }),
    path('M318 226 L368 218 M318 236 L366 240', { line: DARK, lw: 5 }),
    ellipse(294, 208, 17, 12, { fill: '#2a170c' }),
    part('mouth', [294, 236], [path('M276 232 Q286 244 294 232 Q302 244 312 232', line(7))]),
    part('mouthOpen', [294, 238], [path('M278 230 Q294 262 310 230 Z', { fill: '#c2483a', ...line(7) })]),
  ]);
}

export function otter({ behind = [], held = [], around = [] } = {}) {
  const body = part('body', [256, 430], [
    part('tail', [176, 410], [path('M196 396 Q120 424 88 392 Q78 376 96 374 Q132 392 204 370 Z', { fill: DARK, ...line(11) })]),
    ...behind,
    arm('armBack', 212, DARK),
    path('M256 190 C340 190 356 270 352 334 C348 408 318 444 256 444 C194 444 164 408 160 334 C156 270 172 190 256 190 Z', { fill: FUR, ...line() }),
    ellipse(264, 346, 62, 80, { fill: CREAM }),
    head(),
    ...held,
    arm('armFront', 316, FUR),
  ]);
  return part('clip', [256, 256], [part('root', [256, 448], [foot('legBack', 220), foot('legFront', 294), body]), ...around]);
}

export const OTTER_ANCHORS = { hold: [300, 356], food: [310, 296], back: [190, 320], zzz: [356, 150], belly: [268, 360], drop: [190, 130], heart: [390, 110] };
