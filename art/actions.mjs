// The pets' acts: which props each shows and how its parts move, written once for all pets.
// A pet's `pose` gives the angles that differ between bodies (a wing lifts one way, a paw the other).
import { blinks, keys, loop } from './lib/rig.mjs';
import { backpack, book, cookie, crumbs, heart, hungerMarks, sparkles, zzz } from './pets/props.mjs';

const shown = { fade: 100 };
const hidden = { fade: 0 };

// The face variants that an act does not ask for stay hidden.
const FACE = { eyesShut: hidden, eyesHappy: hidden, brows: hidden, mouthOpen: hidden };

const repeat = (times, values) => Array.from({ length: times }, () => values).flat();

function walk(pet, length) {
  return {
    motion: {
      root: { move: loop(length, repeat(4, [[0, 0], [0, -14]])) },
      body: { turn: loop(length, [-3, 3]) },
      legFront: { turn: loop(length, repeat(2, [24, -24])) },
      legBack: { turn: loop(length, repeat(2, [-24, 24])) },
      armFront: { turn: loop(length, repeat(2, [-10, 10])) },
      armBack: { turn: loop(length, repeat(2, [10, -10])) },
      tail: { turn: loop(length, repeat(2, [-8, 8])) },
      tuft: { turn: loop(length, repeat(2, [-6, 6])) },
      eyes: { scale: blinks(length, [17]) },
    },
  };
}

export const ACTS = {
  /** Wandering about; with `carrying` the pet wears its satchel. */
  walk: (pet, length, { carrying = false } = {}) => ({
    slots: carrying ? { behind: [backpack(pet.anchors.back)] } : {},
    ...walk(pet, length),
  }),

  hi: (pet, length) => ({
    motion: {
      root: { move: loop(length, [[0, 0], [0, -8]]) },
      head: { turn: loop(length, [-5, 5]) },
      armFront: { turn: loop(length, repeat(3, [pet.pose.armUp, pet.pose.armUp + pet.pose.wave])), move: pet.pose.armUpShift ?? [0, 0] },
      tail: { turn: loop(length, [-8, 8]) },
      mouth: hidden,
      mouthOpen: shown,
      eyes: { scale: blinks(length, [14]) },
    },
  }),

  hungry: (pet, length) => ({
    slots: { around: [hungerMarks(pet.anchors.belly, pet.anchors.drop)] },
    motion: {
      body: { scale: loop(length, [[100, 100], [103, 96]]) },
      head: { turn: loop(length, [6, 10]), move: [0, 8] },
      brows: shown,
      armFront: { turn: loop(length, repeat(2, pet.pose.armRub)) },
      growl: { fade: keys([[0, 0], [4, 100], [12, 100], [16, 0], [length, 0]]) },
      drop: { move: loop(length, [[0, -6], [0, 12]]), fade: keys([[0, 100], [16, 100], [20, 0], [length - 2, 0], [length, 100]]) },
      eyes: { scale: blinks(length, [10]) },
    },
  }),

  sleeping: (pet, length) => ({
    slots: { around: [zzz(pet.anchors.zzz)] },
    motion: {
      root: { move: [0, 14] },
      legFront: hidden,
      legBack: hidden,
      body: { scale: loop(length, [[100, 100], [104, 96]]) },
      head: { turn: loop(length, [8, 12]), move: [0, 6] },
      eyes: hidden,
      eyesShut: shown,
      armFront: { turn: loop(length, [0, 4]) },
      tail: { turn: loop(length, [0, -6]) },
      ...Object.fromEntries(['z1', 'z2', 'z3'].map((name, n) => [name, {
        fade: loop(length, [0, 100, 100, 0], { offset: n * 8 }),
        move: loop(length, [[0, 12], [0, 4], [0, -4], [0, -12]], { offset: n * 8 }),
      }])),
    },
  }),

  eating: (pet, length) => {
    const chomp = keys([...Array.from({ length: length / 3 }, (_, n) => [n * 3, n % 2 ? 0 : 100, 'hold']), [length, 100]]);
    const closed = keys(chomp.keys.map(([t, v, h]) => [t, 100 - v, h]));
    return {
      slots: { held: [cookie(pet.anchors.food), crumbs([pet.anchors.food[0], pet.anchors.food[1] + 40])] },
      motion: {
        head: { turn: loop(length, repeat(length / 6, [0, 5])) },
        mouthOpen: { fade: chomp },
        mouth: { fade: closed },
        eyes: hidden,
        eyesHappy: shown,
        armFront: { turn: pet.pose.armHold },
        food: { turn: loop(length, repeat(length / 6, [-4, 4])) },
        body: { scale: loop(length, repeat(2, [[100, 100], [102, 98]])) },
        ...Object.fromEntries(['crumb1', 'crumb2', 'crumb3'].map((name, n) => [name, {
          move: loop(length, [[0, -8], [0, 14], [0, 36]], { offset: n * 5 }),
          fade: loop(length, [100, 100, 0], { offset: n * 5 }),
        }])),
      },
    };
  },

  happy: (pet, length) => ({
    slots: { around: [sparkles(), heart(pet.anchors.heart)] },
    motion: {
      root: { move: loop(length, [[0, 0], [0, -64], [0, 0], [0, -64]]) },
      body: { scale: loop(length, [[108, 92], [97, 104], [108, 92], [97, 104]]) },
      legFront: { turn: loop(length, repeat(2, [0, 18])) },
      legBack: { turn: loop(length, repeat(2, [0, -18])) },
      armFront: { turn: loop(length, repeat(4, [pet.pose.armUp, pet.pose.armUp + pet.pose.wave])), move: pet.pose.armUpShift ?? [0, 0] },
      armBack: { turn: loop(length, repeat(4, [pet.pose.armBackUp ?? 0, (pet.pose.armBackUp ?? 0) - 20])) },
      tail: { turn: loop(length, repeat(2, [-10, 10])) },
      tuft: { turn: loop(length, repeat(2, [-10, 10])) },
      eyes: hidden,
      eyesHappy: shown,
      mouth: hidden,
      mouthOpen: shown,
      ...Object.fromEntries(['spark1', 'spark2', 'spark3', 'spark4'].map((name, n) => [name, {
        scale: loop(length, [[30, 30], [110, 110], [60, 60]], { offset: n * 6 }),
        turn: loop(length, [0, 45, 90], { offset: n * 6 }),
      }])),
      heart: { move: loop(length, [[0, 20], [0, -30]]), fade: loop(length, [0, 100]) },
    },
  }),

  learning: (pet, length) => ({
    slots: { held: [book(pet.anchors.hold)] },
    motion: {
      head: { turn: loop(length, [4, 7]), move: [0, 4] },
      eyes: {
        move: loop(length, [[-8, 6], [6, 6], [-8, 10], [6, 10]]),
        scale: blinks(length, [31]),
      },
      armFront: { turn: pet.pose.armHold },
      page: { scale: keys([[0, [100, 100]], [20, [100, 100]], [27, [-100, 100], 'hold'], [28, [100, 100]], [length, [100, 100]]]) },
      book: { turn: loop(length, [-2, 2]) },
      body: { scale: loop(length, [[100, 100], [102, 98]]) },
      tail: { turn: loop(length, [-6, 6]) },
    },
  }),

  /** Sliding in from the left edge, a look round, a wave; played once. */
  peek: (pet, length) => ({
    motion: {
      root: { move: keys([[0, [-360, 0]], [14, [16, 0]], [19, [0, 0]], [length, [0, 0]]]) },
      body: { turn: keys([[0, 0], [12, -10], [18, 6], [24, 0], [length, 0]]) },
      legFront: { turn: keys([[0, 0], [4, 24], [8, -24], [12, 24], [16, 0], [length, 0]]) },
      legBack: { turn: keys([[0, 0], [4, -24], [8, 24], [12, -24], [16, 0], [length, 0]]) },
      head: { turn: keys([[0, 0], [22, 0], [28, -10], [length, -8]]) },
      armFront: { turn: keys([[0, 0], [26, 0], [32, pet.pose.armUp], [36, pet.pose.armUp + pet.pose.wave], [40, pet.pose.armUp], [length, pet.pose.armUp + pet.pose.wave]]) },
      mouth: { fade: keys([[0, 100, 'hold'], [26, 0], [length, 0]]) },
      mouthOpen: { fade: keys([[0, 0, 'hold'], [26, 100], [length, 100]]) },
      eyes: { scale: blinks(length, [22]) },
    },
  }),
};

export function actMotion(act) {
  return { ...FACE, ...act.motion };
}
