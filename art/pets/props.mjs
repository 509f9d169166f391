// Things the pets hold or show around them, shared by all three pets; each is drawn at the point
// that the pet gives for it.
import { part, ellipse, rect, path } from '../lib/rig.mjs';

const INK = '#4a3020';
const ink = (lw = 10) => ({ line: INK, lw });

export function book([x, y]) {
  return part('book', [x, y], [
    path(`M${x} ${y - 34} Q${x - 40} ${y - 50} ${x - 74} ${y - 38} L${x - 74} ${y + 30} Q${x - 40} ${y + 18} ${x} ${y + 34} Q${x + 40} ${y + 18} ${x + 74} ${y + 30} L${x + 74} ${y - 38} Q${x + 40} ${y - 50} ${x} ${y - 34} Z`,
      { fill: '#5b8def', ...ink() }),
    path(`M${x} ${y - 28} Q${x - 36} ${y - 42} ${x - 64} ${y - 32} L${x - 64} ${y + 22} Q${x - 36} ${y + 12} ${x} ${y + 26} Z`, { fill: '#fffaf0', ...ink(6) }),
    path(`M${x - 54} ${y - 18} Q${x - 34} ${y - 26} ${x - 12} ${y - 14} M${x - 54} ${y} Q${x - 34} ${y - 8} ${x - 12} ${y + 4}`, { line: '#9aa7c7', lw: 5 }),
    path(`M${x} ${y - 28} Q${x + 36} ${y - 42} ${x + 64} ${y - 32} L${x + 64} ${y + 22} Q${x + 36} ${y + 12} ${x} ${y + 26} Z`, { fill: '#fffaf0', ...ink(6) }),
    part('page', [x, y], [
      path(`M${x} ${y - 28} Q${x + 36} ${y - 42} ${x + 64} ${y - 32} L${x + 64} ${y + 22} Q${x + 36} ${y + 12} ${x} ${y + 26} Z`, { fill: '#fffaf0', ...ink(6) }),
      path(`M${x + 12} ${y - 14} Q${x + 34} ${y - 26} ${x + 54} ${y - 18} M${x + 12} ${y + 4} Q${x + 34} ${y - 8} ${x + 54} ${y}`, { line: '#9aa7c7', lw: 5 }),
    ]),
  ]);
}

export function cookie([x, y]) {
  return part('food', [x, y], [
    path(`M${x + 36} ${y - 18} Q${x + 28} ${y - 40} ${x} ${y - 40} Q${x - 40} ${y - 40} ${x - 40} ${y} Q${x - 40} ${y + 40} ${x} ${y + 40} Q${x + 32} ${y + 40} ${x + 40} ${y + 14} Q${x + 22} ${y + 14} ${x + 20} ${y - 2} Q${x + 22} ${y - 18} ${x + 36} ${y - 18} Z`,
      { fill: '#e3a857', ...ink() }),
    ellipse(x - 16, y - 14, 6, 5, { fill: '#7a4a24' }),
    ellipse(x + 4, y + 16, 6, 5, { fill: '#7a4a24' }),
    ellipse(x - 18, y + 18, 5, 4, { fill: '#7a4a24' }),
    ellipse(x + 6, y - 22, 4, 4, { fill: '#7a4a24' }),
  ]);
}

export function crumbs([x, y]) {
  return part('crumbs', [x, y], [
    part('crumb1', [x + 10, y], [ellipse(x + 10, y, 6, 5, { fill: '#e3a857', ...ink(4) })]),
    part('crumb2', [x - 14, y + 6], [ellipse(x - 14, y + 6, 5, 4, { fill: '#e3a857', ...ink(4) })]),
    part('crumb3', [x + 30, y + 4], [ellipse(x + 30, y + 4, 4, 4, { fill: '#e3a857', ...ink(4) })]),
  ]);
}

function letterZ(name, x, y, size) {
  return part(name, [x, y], [
    path(`M${x - size} ${y - size} L${x + size} ${y - size} L${x - size} ${y + size} L${x + size} ${y + size}`, { line: '#5566cc', lw: 10 }),
  ]);
}

export function zzz([x, y]) {
  return part('zzz', [x, y], [letterZ('z1', x, y, 14), letterZ('z2', x + 32, y - 38, 18), letterZ('z3', x + 66, y - 80, 22)]);
}

function star(name, x, y, r) {
  const k = r * 0.28;
  return part(name, [x, y], [
    path(`M${x} ${y - r} Q${x + k} ${y - k} ${x + r} ${y} Q${x + k} ${y + k} ${x} ${y + r} Q${x - k} ${y + k} ${x - r} ${y} Q${x - k} ${y - k} ${x} ${y - r} Z`,
      { fill: '#ffd23f', line: '#e59a00', lw: 5 }),
  ]);
}

export function sparkles() {
  return part('sparkles', [256, 256], [star('spark1', 96, 150, 28), star('spark2', 420, 120, 34), star('spark3', 440, 300, 22), star('spark4', 80, 330, 20)]);
}

export function heart([x, y]) {
  return part('heart', [x, y], [
    path(`M${x} ${y + 22} C${x - 40} ${y - 4} ${x - 30} ${y - 38} ${x} ${y - 18} C${x + 30} ${y - 38} ${x + 40} ${y - 4} ${x} ${y + 22} Z`, { fill: '#ff6f91', ...ink(7) }),
  ]);
}

/** Rumbling-belly marks and a drop of sweat. */
export function hungerMarks([bellyX, bellyY], [dropX, dropY]) {
  return part('hungerMarks', [bellyX, bellyY], [
    part('growl', [bellyX, bellyY], [
      path(`M${bellyX + 70} ${bellyY - 20} q12 10 0 20 q-12 10 0 20`, { line: INK, lw: 7 }),
      path(`M${bellyX + 92} ${bellyY - 28} q14 14 0 28 q-14 14 0 28`, { line: INK, lw: 7 }),
    ]),
    part('drop', [dropX, dropY], [
      path(`M${dropX} ${dropY - 22} Q${dropX + 18} ${dropY + 2} ${dropX + 12} ${dropY + 10} Q${dropX} ${dropY + 20} ${dropX - 12} ${dropY + 10} Q${dropX - 18} ${dropY + 2} ${dropX} ${dropY - 22} Z`,
        { fill: '#8fd3ff', line: '#3a87c9', lw: 6 }),
    ]),
  ]);
}

export function backpack([x, y]) {
  return part('backpack', [x, y], [
    rect(x - 52, y - 50, 92, 104, 22, { fill: '#ef6b5b', ...ink() }),
    rect(x - 38, y - 4, 64, 40, 12, { fill: '#d8504a', ...ink(7) }),
    rect(x - 26, y - 78, 52, 40, 4, { fill: '#fffaf0', ...ink(7) }),
    path(`M${x - 26} ${y - 78} L${x} ${y - 58} L${x + 26} ${y - 78}`, { line: INK, lw: 6 }),
  ]);
}
