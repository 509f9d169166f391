// Writes a rig in one pose (the motion's values at a frame) as plain SVG, for still pictures.
import { valueAt } from './rig.mjs';

const fmt = (n) => String(Math.round(n * 100) / 100);

function shapeSvg(shape) {
  const paint = [
    `fill="${shape.fill ?? 'none'}"`,
    shape.opacity !== undefined ? `fill-opacity="${shape.opacity / 100}"` : '',
    shape.line ? `stroke="${shape.line}" stroke-width="${shape.lw ?? 10}" stroke-linecap="round" stroke-linejoin="round"` : '',
  ].filter(Boolean).join(' ');
  switch (shape.kind) {
    case 'ellipse':
      return `<ellipse cx="${fmt(shape.cx)}" cy="${fmt(shape.cy)}" rx="${fmt(shape.rx)}" ry="${fmt(shape.ry)}" ${paint}/>`;
    case 'rect':
      return `<rect x="${fmt(shape.x)}" y="${fmt(shape.y)}" width="${fmt(shape.w)}" height="${fmt(shape.h)}" rx="${fmt(shape.r)}" ${paint}/>`;
    case 'path':
      return `<path d="${shape.d}" ${paint}/>`;
    default:
      throw new Error(`unknown shape ${shape.kind}`);
  }
}

function nodeSvg(node, motion, frame) {
  if (node.kind !== 'part') return shapeSvg(node);
  const moves = motion[node.name] ?? {};
  const fade = valueAt(moves.fade ?? 100, frame);
  if (fade <= 0) return '';
  const [px, py] = node.pivot;
  const [dx, dy] = valueAt(moves.move ?? [0, 0], frame);
  const [sx, sy] = valueAt(moves.scale ?? [100, 100], frame);
  const turn = valueAt(moves.turn ?? 0, frame);
  const transform = `translate(${fmt(px + dx)} ${fmt(py + dy)}) rotate(${fmt(turn)}) scale(${fmt(sx / 100)} ${fmt(sy / 100)}) translate(${fmt(-px)} ${fmt(-py)})`;
  const opacity = fade < 100 ? ` opacity="${fade / 100}"` : '';
  return `<g transform="${transform}"${opacity}>${node.items.map((item) => nodeSvg(item, motion, frame)).join('')}</g>`;
}

/** The rig's pose as SVG elements in its 512 x 512 space. */
export function poseSvg(rig, motion = {}, frame = 0) {
  return nodeSvg(rig, motion, frame);
}
