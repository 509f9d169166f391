// Writes a rig and its motion as a Lottie animation of one shape layer.
import { parsePath } from './svgpath.mjs';
import { isTrack, mapTrack } from './rig.mjs';

const round = (n) => Math.round(n * 100) / 100;
const roundAll = (v) => (Array.isArray(v) ? v.map(round) : round(v));

function rgb(hex) {
  const n = parseInt(hex.slice(1), 16);
  return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255, 1].map((c) => Math.round(c * 1000) / 1000);
}

function prop(value) {
  if (!isTrack(value)) return { a: 0, k: roundAll(value) };
  const last = value.keys.length - 1;
  return {
    a: 1,
    k: value.keys.map(([t, v, hold], n) => {
      const key = { t, s: Array.isArray(v) ? roundAll(v) : [round(v)] };
      if (n === last) return key;
      if (value.hold || hold) return { ...key, h: 1 };
      return { ...key, i: { x: 0.58, y: 1 }, o: { x: 0.42, y: 0 } };
    }),
  };
}

function geometry(shape) {
  switch (shape.kind) {
    case 'ellipse':
      return [{ ty: 'el', d: 1, p: prop([shape.cx, shape.cy]), s: prop([shape.rx * 2, shape.ry * 2]) }];
    case 'rect':
      return [{
        ty: 'rc', d: 1,
        p: prop([shape.x + shape.w / 2, shape.y + shape.h / 2]), s: prop([shape.w, shape.h]), r: prop(shape.r),
      }];
    case 'path':
      return parsePath(shape.d).map((bezier) => ({
        ty: 'sh', d: 1,
        ks: { a: 0, k: { c: bezier.c, v: bezier.v.map(roundAll), i: bezier.i.map(roundAll), o: bezier.o.map(roundAll) } },
      }));
    default:
      throw new Error(`unknown shape ${shape.kind}`);
  }
}

const IDENTITY = { p: [0, 0], a: [0, 0], s: [100, 100], r: 0, o: 100 };

function transform({ p, a, s, r, o } = IDENTITY) {
  return {
    ty: 'tr', p: prop(p), a: prop(a), s: prop(s), r: prop(r), o: prop(o), sk: prop(0), sa: prop(0),
  };
}

function shapeGroup(shape) {
  const paint = [];
  if (shape.line) {
    paint.push({ ty: 'st', c: prop(rgb(shape.line)), o: prop(100), w: prop(shape.lw ?? 10), lc: 2, lj: 2 });
  }
  if (shape.fill) paint.push({ ty: 'fl', c: prop(rgb(shape.fill)), o: prop(shape.opacity ?? 100), r: 1 });
  return { ty: 'gr', it: [...geometry(shape), ...paint, transform()] };
}

function partGroup(node, motion) {
  if (node.kind !== 'part') return shapeGroup(node);
  const moves = motion[node.name] ?? {};
  const [px, py] = node.pivot;
  // Lottie draws a group's first item on top: the items run front to back.
  const items = [...node.items].reverse().map((item) => partGroup(item, motion));
  const tr = transform({
    a: node.pivot,
    p: mapTrack(moves.move ?? [0, 0], ([dx, dy]) => [px + dx, py + dy]),
    s: moves.scale ?? [100, 100],
    r: moves.turn ?? 0,
    o: moves.fade ?? 100,
  });
  return { ty: 'gr', nm: node.name, it: [...items, tr] };
}

/** A 512 x 512 clip; `mirror` flips it so that a right-facing rig faces left. */
export function toLottie(rig, motion, { name, fps, length, mirror = false, size = 512 }) {
  const centre = [size / 2, size / 2, 0];
  return {
    v: '5.7.4', fr: fps, ip: 0, op: length, w: size, h: size, nm: name, ddd: 0, assets: [],
    layers: [{
      ddd: 0, ind: 1, ty: 4, nm: name, sr: 1, ao: 0, ip: 0, op: length, st: 0, bm: 0,
      ks: {
        o: prop(100), r: prop(0), p: prop(centre), a: prop(centre), s: prop(mirror ? [-100, 100, 100] : [100, 100, 100]),
      },
      shapes: [partGroup(rig, motion)],
    }],
  };
}
