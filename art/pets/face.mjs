// The eyes every pet shares: open eyes with a highlight (they blink and look about), and the
// shut, happy and worried variants that the acts switch on.
import { ellipse, part, path } from '../lib/rig.mjs';

/** eyes: [x, y, rx, ry] each; shut, happy, brows: SVG path data of the variants. */
export function eyeParts({ centre: [cx, cy], eyes, colour, ink, shut, happy, brows }) {
  const line = (lw) => ({ line: ink, lw });
  return [
    part('eyes', [cx, cy], eyes.flatMap(([x, y, rx, ry]) => [
      ellipse(x, y, rx, ry, { fill: colour }),
      ellipse(x + rx * 0.35, y - ry * 0.42, rx * 0.38, ry * 0.32, { fill: '#ffffff' }),
    ])),
    part('eyesShut', [cx, cy + 4], [path(shut, line(8))]),
    part('eyesHappy', [cx, cy + 4], [path(happy, line(8))]),
    part('brows', [cx, cy - 30], [path(brows, line(7))]),
  ];
}
