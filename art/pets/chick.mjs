// The default pet: a round yellow chick with a tuft, seen three-quarters from the right.
import { part, ellipse, path } from '../lib/rig.mjs';
import { eyeParts } from './face.mjs';

const INK = '#4a3020';
const line = (lw = 12) => ({ line: INK, lw });
const YELLOW = '#ffd84d';
const ORANGE = '#f6902a';

function leg(name, x) {
  return part(name, [x, 396], [
    path(`M${x} 396 L${x} 432`, { line: ORANGE, lw: 12 }),
    path(`M${x} 432 L${x} 436`, line(24)),
    path(`M${x - 18} 442 Q${x} 426 ${x + 26} 440 Q${x + 6} 452 ${x - 18} 442 Z`, { fill: ORANGE, ...line(9) }),
  ]);
}

function face() {
  return part('head', [256, 300], [
    part('tuft', [262, 168], [
      path('M232 172 Q224 122 258 150 Q262 108 290 160', { fill: YELLOW, ...line(11) }),
    ]),
    ellipse(268, 312, 22, 13, { fill: '#ff9eb0' }),
    ellipse(394, 304, 13, 11, { fill: '#ff9eb0' }),
    ...eyeParts({
      centre: [330, 262], eyes: [[298, 262, 17, 23], [364, 260, 14, 21]], colour: '#3b2414', ink: INK,
      shut: 'M282 266 Q298 280 314 266 M352 264 Q365 276 378 264',
      happy: 'M282 270 Q298 246 314 270 M352 268 Q365 246 378 268',
      brows: 'M280 236 L308 226 M352 226 L378 236',
    }),
    part('mouth', [340, 292], [
      path('M316 284 Q346 270 384 292 Q350 310 316 296 Z', { fill: ORANGE, ...line(9) }),
    ]),
    part('mouthOpen', [340, 292], [
      path('M318 294 Q344 300 372 296 Q356 328 326 312 Z', { fill: '#b4432c', ...line(9) }),
      path('M316 280 Q346 264 386 288 Q350 298 316 292 Z', { fill: ORANGE, ...line(9) }),
    ]),
  ]);
}

/** slots: behind (worn on the back), held (in front of the body, under the wing), around. */
export function chick({ behind = [], held = [], around = [] } = {}) {
  const body = part('body', [256, 420], [
    part('tail', [124, 300], [path('M128 286 Q96 268 92 246 Q112 262 124 258 Q108 236 112 216 Q130 246 148 262', { fill: YELLOW, ...line(11) })]),
    ...behind,
    ellipse(256, 290, 150, 134, { fill: YELLOW, ...line() }),
    ellipse(276, 344, 92, 64, { fill: '#fff0a6' }),
    face(),
    ...held,
    part('armFront', [170, 300], [path('M176 288 Q116 296 118 364 Q160 376 194 324 Z', { fill: '#ffc53a', ...line(10) })]),
  ]);
  return part('clip', [256, 256], [part('root', [256, 448], [leg('legBack', 232), leg('legFront', 286), body]), ...around]);
}

export const CHICK_ANCHORS = { hold: [322, 372], food: [360, 346], back: [130, 330], zzz: [384, 206], belly: [262, 392], drop: [200, 190], heart: [400, 130] };
