// The path the native pet layer walks the pet along until the motion machine decides again: a
// walk at the machine's speed toward its target (kept in the wander box unless it leaves over an
// edge), an eased slide for the rise and the entrance from an edge, or a standstill.
import type { NativePetPath } from '../ipc/commandMap';
import { boundsOf, type PetGeometry, type Point } from './geometry';
import { EDGE_EXIT_SPEED, ENTRANCE_DURATION_MS, SPEED_NORMAL, type Motion } from './motion';

export function standingPath(at: Point): NativePetPath {
  return { from: at, to: at, speed: 0, durationMs: 0, elapsedMs: 0, bounds: null };
}

/**
 * The path for `motion` with the pet at `position` at `now`; a standstill while `still` (held,
 * at rest) or between moves.
 */
export function nativePath(motion: Motion | null, position: Point, still: boolean, geo: PetGeometry, now: number): NativePetPath {
  if (!motion || still) return standingPath(position);
  const slide = (from: Point): NativePetPath => ({
    from,
    to: motion.target,
    speed: 0,
    durationMs: ENTRANCE_DURATION_MS,
    elapsedMs: Math.max(0, now - motion.startedAt),
    bounds: null,
  });
  switch (motion.state) {
    case 'entrance':
      return slide({ x: motion.target.x, y: motion.from.y });
    case 'entering-from-edge':
      return slide(motion.from);
    case 'wandering':
    case 'walk-to-corner':
    case 'descending':
      return { from: position, to: motion.target, speed: SPEED_NORMAL, durationMs: 0, elapsedMs: 0, bounds: boundsOf(geo) };
    case 'walk-to-edge':
      return { from: position, to: motion.target, speed: EDGE_EXIT_SPEED, durationMs: 0, elapsedMs: 0, bounds: null };
    case 'resting':
    case 'peeking':
      return standingPath(position);
  }
}

/**
 * What makes a new path: the motion's state and target and whether the pet stands still. A walk's
 * own steps change none of these, so the layer hears nothing while the pet walks.
 */
export function pathDecision(motion: Motion | null, still: boolean): string {
  if (!motion) return 'none';
  return `${motion.state} ${motion.target.x} ${motion.target.y} ${motion.startedAt} ${still}`;
}
