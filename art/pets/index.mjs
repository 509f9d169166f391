// The three pets with the points where they hold things and the angles their limbs take
// (armUpShift moves a raised paw out from behind a big head).
import { chick, CHICK_ANCHORS } from './chick.mjs';
import { duck, DUCK_ANCHORS } from './duck.mjs';
import { otter, OTTER_ANCHORS } from './otter.mjs';

export const PETS = {
  default: { build: chick, anchors: CHICK_ANCHORS, pose: { armUp: 110, wave: -30, armRub: [-40, -22], armHold: -70 } },
  otter: { build: otter, anchors: OTTER_ANCHORS, pose: { armUp: -125, wave: 28, armUpShift: [28, -6], armBackUp: 140, armRub: [14, 30], armHold: -35 } },
  duck: { build: duck, anchors: DUCK_ANCHORS, pose: { armUp: -100, wave: 30, armRub: [-8, 6], armHold: -25 } },
};
