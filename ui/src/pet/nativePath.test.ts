import { describe, expect, it } from 'vitest';
import { seededRandom } from '../testing/seededRandom';
import { FULL_HD_GEOMETRY } from '../testing/fixtures';
import { initialMotion, stepMotion, triggerEdgeEntrance, triggerEdgeExit, type FrameInput, type Motion } from './motion';
import { nativePath, pathDecision } from './nativePath';

const GEO = FULL_HD_GEOMETRY;
const BOX = { minX: 0, minY: 28, maxX: 1800, maxY: 952 };
const input = (now: number, position: { x: number; y: number }): FrameInput => ({
  now, position, held: false, mode: 'mode1', phase: 'wandering', animation: 'idle', patrolBottom: true, geo: GEO,
});

describe('nativePath', () => {
  const resting: Motion = { ...initialMotion('mode1', 'wandering', { x: 300, y: 952 }, GEO, 0).motion, state: 'resting' };
  it.each([
    ['a wander walks at 80 px/s inside the box', { ...resting, state: 'wandering', target: { x: 900, y: 952 } } as Motion,
      { from: { x: 300, y: 952 }, to: { x: 900, y: 952 }, speed: 80, durationMs: 0, elapsedMs: 0, bounds: BOX }],
    ['a walk out over an edge is faster and may leave the screen', { ...resting, state: 'walk-to-edge', target: { x: -120, y: 952 } } as Motion,
      { from: { x: 300, y: 952 }, to: { x: -120, y: 952 }, speed: 200, durationMs: 0, elapsedMs: 0, bounds: null }],
    ['the rise slides up from below, 400 ms in', { ...resting, state: 'entrance', from: { x: 300, y: 1220 }, target: { x: 300, y: 952 }, startedAt: 600 } as Motion,
      { from: { x: 300, y: 1220 }, to: { x: 300, y: 952 }, speed: 0, durationMs: 900, elapsedMs: 400, bounds: null }],
    ['a rest stands still', resting,
      { from: { x: 300, y: 952 }, to: { x: 300, y: 952 }, speed: 0, durationMs: 0, elapsedMs: 0, bounds: null }],
  ])('%s', (_name, motion, expected) => {
    expect(nativePath(motion, { x: 300, y: 952 }, false, GEO, 1000)).toEqual(expected);
  });

  it('stands still while held or at rest, whatever the motion', () => {
    const walking = { ...resting, state: 'wandering', target: { x: 900, y: 952 } } as Motion;
    expect(nativePath(walking, { x: 310, y: 952 }, true, GEO, 0)).toMatchObject({ from: { x: 310, y: 952 }, to: { x: 310, y: 952 }, speed: 0 });
    expect(nativePath(null, { x: 1, y: 2 }, false, GEO, 0).to).toEqual({ x: 1, y: 2 });
  });

  it("follows the machine's own steps: one path a walk, a new one only when it decides again", () => {
    const random = seededRandom(3);
    let motion: Motion = { ...resting, state: 'wandering', target: { x: 700, y: 952 } };
    let position = { x: 300, y: 952 };
    const path = nativePath(motion, position, false, GEO, 0);
    const decision = pathDecision(motion, false);
    let now = 0;
    for (; now <= 6000 && motion.state === 'wandering'; now += 1000 / 60) {
      ({ motion, position } = stepMotion(motion, input(now, position), random));
      // Where the layer stands on the path: 80 px/s from its start toward its target.
      const along = Math.min(path.speed * (now / 1000), path.to.x - path.from.x);
      if (motion.state === 'wandering') {
        expect(Math.abs(position.x - (path.from.x + along))).toBeLessThan(1.5);
        expect(pathDecision(motion, false)).toBe(decision);
      }
    }
    expect(motion.state).toBe('resting');
    expect(pathDecision(motion, false)).not.toBe(decision);
    expect(nativePath(motion, position, false, GEO, now)).toMatchObject({ to: position, speed: 0 });
  });

  it('gives the entrance from an edge its slide and an exit its walk', () => {
    const peeking = triggerEdgeEntrance(resting, { startX: -120, startY: 952, targetX: 140, targetY: 952 }, GEO, 0);
    expect(nativePath(peeking.motion, peeking.position, false, GEO, 100).speed).toBe(0);
    let { motion, position } = peeking;
    for (let now = 0; now <= 1600 && motion.state === 'peeking'; now += 50) ({ motion, position } = stepMotion(motion, input(now, position), seededRandom(1)));
    expect(motion.state).toBe('entering-from-edge');
    expect(nativePath(motion, position, false, GEO, motion.startedAt)).toEqual({
      from: { x: -120, y: 952 }, to: { x: 140, y: 952 }, speed: 0, durationMs: 900, elapsedMs: 0, bounds: null,
    });
    const leaving = triggerEdgeExit(resting, { x: 300, y: 952 }, GEO);
    expect(nativePath(leaving, { x: 300, y: 952 }, false, GEO, 0)).toMatchObject({ speed: 200, bounds: null });
  });
});
