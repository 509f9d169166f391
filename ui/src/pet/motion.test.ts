import { seededRandom } from '../testing/seededRandom';
import { FULL_HD_GEOMETRY } from '../testing/fixtures';
import type { Point } from './geometry';
import {
  initialMotion,
  msUntilDecision,
  stepMotion,
  triggerDescend,
  triggerEdgeEntrance,
  triggerEdgeExit,
  type FrameInput,
  type Motion,
  type MotionEvent,
} from './motion';

const GEO = FULL_HD_GEOMETRY;

/** Drives the machine frame by frame with a fake clock, collecting what it reports. */
function runner(start: { motion: Motion; position: Point }, overrides: Partial<FrameInput> = {}) {
  const random = seededRandom(1);
  const run = {
    motion: start.motion,
    position: start.position,
    now: 0,
    events: [] as MotionEvent[],
    input: { mode: 'mode1', phase: 'wandering', animation: 'idle', patrolBottom: true, held: false, geo: GEO, ...overrides },
    frames(count: number, every: number) {
      for (let i = 0; i < count; i += 1) {
        const result = stepMotion(run.motion, { ...run.input, now: run.now, position: run.position } as FrameInput, random);
        run.motion = result.motion;
        run.position = result.position;
        run.events.push(...result.events);
        run.now += every;
      }
      return run;
    },
    untilEvent(every: number) {
      for (let i = 0; i < 1000 && run.events.length === 0; i += 1) run.frames(1, every);
      return run;
    },
  };
  return run;
}

const walking = (target: Point, state: Motion['state'] = 'wandering'): Motion => ({
  state,
  from: target,
  target,
  startedAt: 0,
  restUntil: 0,
  facingLeft: false,
  descending: false,
  peek: null,
  spawn: null,
  exitChosen: false,
  lastFrameAt: null,
});

describe('the first place at start-up', () => {
  it('eases a pet that is out from below the primary monitor to the loaded position in 900 ms, then rests', () => {
    const start = initialMotion('mode1', 'wandering', { x: 300, y: 900 }, GEO, 0);
    expect(start.position).toEqual({ x: 300, y: 1220 });
    const run = runner(start).frames(2, 450);
    expect(run.position.y).toBeLessThan(1220 - (1220 - 900) / 2);
    run.frames(2, 450);
    expect(run.position).toEqual({ x: 300, y: 900 });
    expect(run.motion.state).toBe('resting');
    expect(run.events).toEqual([]);
  });

  it('stands a mode 2 pet asleep at its loaded position, asleep and on waking without a descent', () => {
    const start = initialMotion('mode2', 'sleeping', { x: 300, y: 640 }, GEO, 0);
    expect(start.position).toEqual({ x: 300, y: 640 });
    const run = runner(start, { mode: 'mode2', phase: 'sleeping' }).frames(20, 100);
    expect(run.position).toEqual({ x: 300, y: 640 });
    run.input.phase = 'wandering';
    run.frames(1, 16);
    expect(run.position).toEqual({ x: 300, y: 640 });
    expect(run.motion.state).not.toBe('entrance');
  });

  it('in mode 3 puts the pet just left of the primary monitor', () => {
    expect(initialMotion('mode3', 'offscreen', { x: 300, y: 900 }, GEO, 0).position).toEqual({ x: -120, y: 960 });
  });
});

describe('walking', () => {
  it.each([
    ['60 frames a second', 61, 1000 / 60],
    ['10 frames a second', 11, 100],
  ])('covers 80 px a second at %s', (_, frames, every) => {
    const run = runner({ motion: walking({ x: 900, y: 952 }), position: { x: 100, y: 952 } }).frames(frames, every);
    expect(run.position.x).toBeCloseTo(180, 5);
    expect(run.motion.facingLeft).toBe(false);
  });

  it.each([
    ['a wander saves the position', 'wandering', { x: 200, y: 952 }, 'save-position', { x: 198, y: 952 }],
    ['a corner walk snaps and reports arrival', 'walk-to-corner', { x: 20, y: 940 }, 'corner-arrived', { x: 20, y: 940 }],
    ['an edge walk leaves the screen unclamped', 'walk-to-edge', { x: -120, y: 952 }, 'edge-exited', { x: -120, y: 952 }],
  ] as const)('%s', (_, state, target, event, end) => {
    const run = runner({ motion: walking(target, state), position: { x: 100, y: 952 } }, { phase: 'exiting' });
    run.input.mode = state === 'walk-to-edge' ? 'mode3' : 'mode2';
    if (state === 'wandering') run.input.phase = 'wandering';
    run.untilEvent(16);
    expect(run.events).toEqual([event]);
    expect(Math.abs(run.position.x - end.x)).toBeLessThan(3);
    expect(run.position.y).toBeCloseTo(end.y, 5);
    expect(run.motion.state).toBe('resting');
  });

  it.each([
    ['wandering', 'save-position'],
    ['walk-to-corner', 'corner-arrived'],
  ] as const)('a %s pet whose target the monitors left behind arrives inside them', (state, event) => {
    const run = runner({ motion: walking({ x: 1700, y: 952 }, state), position: { x: 100, y: 952 } }, { phase: 'exiting', mode: 'mode2' });
    if (state === 'wandering') run.input.phase = 'wandering';
    run.input.geo = { ...GEO, screenWidth: 1280, primaryWidth: 1280 };
    run.untilEvent(100);
    expect(run.events).toEqual([event]);
    expect(run.position.x).toBeLessThanOrEqual(1280 - GEO.petSize);
    expect(run.motion.state).toBe('resting');
  });

  it('stands still while held and does not jump when let go', () => {
    const run = runner({ motion: walking({ x: 900, y: 952 }), position: { x: 100, y: 952 } }).frames(2, 100);
    run.input.held = true;
    run.frames(50, 100);
    expect(run.position.x).toBeCloseTo(116, 5); // the frame walked before the hold was seen
    run.input.held = false;
    run.frames(2, 100);
    expect(run.position.x).toBeCloseTo(124, 5);
  });

  it('stops a pet mid-walk where the walk has brought it, however long since the last step', () => {
    // While the shell walks the pet the machine steps only at its decisions.
    const stops: [string, Partial<FrameInput>][] = [
      ['held', { held: true }],
      ['sent to rest', { mode: 'mode2', phase: 'sleeping' }],
      ['hungry', { animation: 'hungry' }],
    ];
    for (const [why, stop] of stops) {
      const run = runner({ motion: walking({ x: 900, y: 952 }), position: { x: 100, y: 952 } }).frames(1, 2000);
      Object.assign(run.input, stop);
      run.frames(1, 100);
      expect(run.position.x, why).toBeCloseTo(260, 5);
    }
  });

  it('a hungry pet stops wandering but still walks to its exit', () => {
    const run = runner({ motion: walking({ x: 900, y: 952 }), position: { x: 100, y: 952 } }, { animation: 'hungry' });
    run.frames(10, 100);
    expect(run.position.x).toBe(100);
    expect(run.motion.state).toBe('resting');
    run.input.phase = 'exiting';
    run.input.mode = 'mode2';
    run.frames(10, 100);
    expect(run.motion.state).toBe('walk-to-corner');
    expect(run.position.x).toBeLessThan(100);
  });

  it.each([
    ['mode2', 'walk-to-corner', { x: 20, y: 940 }],
    ['mode1', 'walk-to-corner', { x: 20, y: 940 }],
    ['mode3', 'walk-to-edge', { x: 100, y: 1080 }],
  ] as const)('an exiting %s pet chooses %s', (mode, state, target) => {
    const run = runner({ motion: walking({ x: 500, y: 952 }, 'resting'), position: { x: 100, y: 952 } }, { mode, phase: 'exiting' });
    run.frames(1, 16);
    expect(run.motion.state).toBe(state);
    expect(run.motion.target).toEqual(target);
  });

  it('a resting pet at rest in its mode does not move', () => {
    const run = runner({ motion: walking({ x: 900, y: 952 }), position: { x: 100, y: 952 } }, { mode: 'mode2', phase: 'sleeping' });
    run.frames(20, 100);
    expect(run.position.x).toBe(100);
  });
});

describe('triggers', () => {
  it.each([
    ['left half descends to the left', 300, 0],
    ['right half descends to the right', 1200, 1800],
  ])('%s', (_, x, targetX) => {
    const motion = triggerDescend(walking({ x, y: 300 }), { x, y: 300 }, GEO);
    expect(motion).toMatchObject({ state: 'descending', descending: true, target: { x: targetX, y: 952 } });
  });

  it('an edge exit targets the nearest edge', () => {
    expect(triggerEdgeExit(walking({ x: 0, y: 0 }), { x: 1750, y: 500 }, GEO).target).toEqual({ x: 1920, y: 500 });
  });

  it('an edge entrance peeks inside the monitor, then slides in', () => {
    const spawn = { startX: 1920, startY: 952, targetX: 1780, targetY: 952 };
    const start = triggerEdgeEntrance(walking({ x: 0, y: 0 }), spawn, GEO, 0);
    expect(start.position).toEqual({ x: 1920, y: 952 });
    expect(start.motion.peek).toEqual({ x: 1800, y: 952, facingLeft: true });
    const run = runner(start).frames(2, 1499);
    expect(run.motion.state).toBe('peeking');
    run.now = 1500;
    run.frames(1, 0);
    expect(run.motion.state).toBe('entering-from-edge');
    run.now = 2400;
    run.frames(1, 0);
    expect(run.position).toEqual({ x: 1780, y: 952 });
    expect(run.motion.state).toBe('resting');
  });
});

describe('stepping only when the machine decides', () => {
  /** The walks and rests the machine chooses over `ms`, stepped every `every` ms or, with null, only when it decides. */
  function choices(every: number | null, ms: number) {
    const random = seededRandom(7);
    let { motion, position } = initialMotion('mode1', 'wandering', { x: 600, y: 952 }, GEO, 0);
    const seen: string[] = [];
    for (let now = 0; now <= ms; ) {
      const result = stepMotion(motion, { mode: 'mode1', phase: 'wandering', animation: 'idle', patrolBottom: false, held: false, geo: GEO, now, position }, random);
      if (result.motion.state !== motion.state) seen.push(`${result.motion.state} ${Math.round(result.motion.target.x)},${Math.round(result.motion.target.y)}`);
      ({ motion, position } = result);
      now += every ?? Math.max(1000 / 12, msUntilDecision(motion, position, now));
    }
    return seen;
  }

  it('chooses the same walks as stepping every frame', () => {
    const everyFrame = choices(1000 / 12, 60000);
    const onDecision = choices(null, 60000);
    expect(everyFrame.length).toBeGreaterThan(10);
    expect(onDecision.slice(0, 10)).toEqual(everyFrame.slice(0, 10));
  });

  it.each([
    ['a walk ends when the target is reached', walking({ x: 260, y: 952 }), { x: 100, y: 952 }, 2000],
    ['an edge walk goes two and a half times as fast', walking({ x: -120, y: 952 }, 'walk-to-edge'), { x: 80, y: 952 }, 1000],
    ['a walk within the arrival distance ends now', walking({ x: 102, y: 952 }), { x: 100, y: 952 }, 0],
    ['a rest ends at its end', { ...walking({ x: 0, y: 0 }, 'resting'), restUntil: 2500 }, { x: 0, y: 0 }, 1500],
    ['a rest already over ends now', { ...walking({ x: 0, y: 0 }, 'resting'), restUntil: 500 }, { x: 0, y: 0 }, 0],
    ['a rise ends 900 ms after it began', { ...walking({ x: 0, y: 0 }, 'entrance'), startedAt: 400 }, { x: 0, y: 0 }, 300],
    ['a peek ends 1.5 s after it began', { ...walking({ x: 0, y: 0 }, 'peeking'), startedAt: 0 }, { x: 0, y: 0 }, 500],
  ] as const)('%s', (_, motion, position, wait) => {
    expect(msUntilDecision(motion as Motion, position, 1000)).toBeCloseTo(wait, 5);
  });
});
