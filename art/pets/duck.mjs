// The duck: white with an orange bill and feet and a curl on its head, facing right.
import { part, ellipse, path } from '../lib/rig.mjs';
import { eyeParts } from './face.mjs';

const INK = '#3f3a33';
const line = (lw = 12) => ({ line: INK, lw });
const WHITE = '#fdfcf6';
const SHADE = '#e9e4d4';
const ORANGE = '#ff9a2e';

function foot(name, x) {
  return part(name, [x, 404], [
    path(`M${x} 400 L${x} 430`, { line: ORANGE, lw: 11 }),
    path(`M${x - 14} 444 L${x} 428 L${x + 30} 440 Q${x + 20} 448 ${x + 8} 444 Q${x} 450 ${x - 14} 444 Z`, { fill: ORANGE, ...line(8) }),
  ]);
}

function head() {
  return part('head', [296, 250], [
    path('M292 122 Q298 92 322 104 Q306 104 306 124', line(9)),
    ellipse(300, 192, 80, 72, { fill: WHITE, ...line() }),
    ...eyeParts({
      centre: [336, 176], eyes: [[310, 178, 13, 17], [362, 174, 11, 15]], colour: '#2a2622', ink: INK,
      shut: 'M297 180 Q310 192 323 180 M351 178 Q362 188 373 178',
      happy: 'M297 184 Q310 162 323 184 M351 182 Q362 162 373 182',
      brows: 'M296 156 L322 146 M352 146 L374 156',
    }),
    ellipse(286, 216, 16, 10, { fill: '#ffb3b3' }),
    part('mouth', [350, 212], [path('M330 204 Q390 184 414 206 Q398 228 334 222 Z', { fill: ORANGE, ...line(9) })]),
    part('mouthOpen', [350, 212], [
      path('M334 218 Q380 222 406 226 Q388 252 336 232 Z', { fill: ORANGE, ...line(9) }),
      path('M330 200 Q390 180 416 200 Q398 214 334 214 Z', { fill: ORANGE, ...line(9) }),
    ]),
  ]);
}

export function duck({ behind = [], held = [], around = [] } = {}) {
  const body = part('body', [256, 430], [
    ...behind,
    path('M170 318 Q128 290 126 262 Q152 284 180 292 Z', { fill: WHITE, ...line(10) }),
    path('M154 336 C152 272 214 252 268 264 C330 274 366 304 370 352 C374 410 324 438 254 438 C184 438 156 400 154 336 Z', { fill: WHITE, ...line() }),
    ellipse(278, 380, 70, 42, { fill: SHADE }),
    ellipse(298, 262, 44, 40, { fill: WHITE, ...line() }),
    head(),
    ...held,
    part('armFront', [216, 312], [path('M196 310 Q248 290 290 322 Q280 374 222 372 Q192 350 196 310 Z', { fill: SHADE, ...line(10) })]),
  ]);
  return part('clip', [256, 256], [part('root', [256, 448], [foot('legBack', 226), foot('legFront', 282), body]), ...around]);
}

export const DUCK_ANCHORS = { hold: [312, 352], food: [392, 276], back: [170, 320], zzz: [376, 140], belly: [270, 370], drop: [210, 130], heart: [400, 100] };
