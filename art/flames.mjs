// The streak flames, one per streak level: each level burns bigger and brighter, the last two
// with a face and sparks.
import { blinks, ellipse, loop, part, path } from './lib/rig.mjs';

const INK = '#6b2a12';
const OUTER = 'M256 96 C290 166 366 200 372 300 C378 392 322 446 256 446 C190 446 134 392 140 300 C144 240 190 210 204 150 C224 180 234 200 238 214 C250 178 264 140 256 96 Z';
const MIDDLE = 'M256 188 C288 240 334 272 334 342 C334 402 300 432 256 432 C212 432 178 402 178 342 C178 290 226 258 256 188 Z';
const INNER = 'M256 290 C276 322 298 342 298 376 C298 406 280 422 256 422 C232 422 214 406 214 376 C214 346 238 322 256 290 Z';

const LEVELS = [
  { size: 72, colours: ['#ff7a3d', '#ffb347', '#ffe27a'], face: false, sparks: 0 },
  { size: 86, colours: ['#ff6a2b', '#ffa53a', '#ffe066'], face: false, sparks: 2 },
  { size: 100, colours: ['#ff4d2e', '#ff9a2e', '#ffd93d'], face: true, sparks: 3 },
  { size: 100, colours: ['#8b5cf6', '#f472b6', '#fde047'], face: true, sparks: 4, hot: true },
];

const SPARK_SPOTS = [[150, 210], [372, 180], [120, 320], [396, 300]];

function face() {
  return part('face', [256, 360], [
    part('eyes', [256, 352], [ellipse(226, 352, 11, 15, { fill: '#4a1a0a' }), ellipse(286, 352, 11, 15, { fill: '#4a1a0a' })]),
    path('M238 382 Q256 398 274 382', { line: '#4a1a0a', lw: 8 }),
    ellipse(206, 376, 12, 8, { fill: '#ff7f7f' }),
    ellipse(306, 376, 12, 8, { fill: '#ff7f7f' }),
  ]);
}

export function flame(level) {
  const { size, colours, face: withFace, sparks, hot } = LEVELS[level - 1];
  const sparkParts = SPARK_SPOTS.slice(0, sparks).map(([x, y], n) =>
    part(`spark${n + 1}`, [x, y], [ellipse(x, y, 12, 12, { fill: hot ? '#ffe066' : colours[1], line: INK, lw: 5 })]));
  const body = part('size', [256, 446], [
    part('outer', [256, 446], [path(OUTER, { fill: colours[0], line: INK, lw: 12 })]),
    part('middle', [256, 440], [path(MIDDLE, { fill: colours[1] })]),
    part('inner', [256, 430], [path(INNER, { fill: colours[2] })]),
    ...(withFace ? [face()] : []),
  ]);
  const rig = part('clip', [256, 256], [body, ...sparkParts]);

  // Two flickers per clip, so that a face has time to blink once.
  const length = 24;
  const flicker = (values, offset = 0) => loop(length, [...values, ...values], { offset });
  const motion = {
    size: { scale: [size, size] },
    outer: { scale: flicker([[100, 100], [96, 106], [104, 97], [98, 104]]), turn: flicker([-2, 3, -3, 2]) },
    middle: { scale: flicker([[100, 100], [95, 108], [104, 96]], 2), turn: flicker([3, -3], 2) },
    inner: { scale: flicker([[100, 100], [92, 110], [104, 95]], 4) },
    face: { move: flicker([[0, 0], [0, -4]]) },
    eyes: { scale: blinks(length, [19]) },
  };
  sparkParts.forEach((_, n) => {
    motion[`spark${n + 1}`] = {
      move: loop(length, [[0, 30], [0, -10], [0, -50]], { offset: n * 6 }),
      scale: loop(length, [[100, 100], [80, 80], [20, 20]], { offset: n * 6 }),
      fade: loop(length, [100, 100, 0], { offset: n * 6 }),
    };
  });
  return { rig, motion, length };
}
