// The pet's motion as a pure state machine: each animation frame takes the current motion, the
// pet's position and what the stores say, and gives the next motion, position and what happened.
import type { PetPhase } from '../stores/petStore';
import type { PetMode } from '../stores/settingsStore';
import {
  boundsOf,
  clampToBounds,
  exitTarget,
  isAtRest,
  shouldHoldStillWhenHungry,
  type EdgeSpawn,
  type PetGeometry,
  type Point,
  type Random,
} from './geometry';

export type MotionStateName =
  | 'entrance'
  | 'resting'
  | 'wandering'
  | 'walk-to-corner'
  | 'walk-to-edge'
  | 'peeking'
  | 'entering-from-edge'
  | 'descending';

export const SPEED_NORMAL = 80;
export const EDGE_EXIT_SPEED = SPEED_NORMAL * 2.5;
export const REST_MIN_MS = 2000;
export const REST_MAX_MS = 6000;
export const ENTRANCE_DURATION_MS = 900;
export const PEEK_DURATION_MS = 1500;
const ARRIVAL_DISTANCE = 3;
const FACING_DEAD_ZONE = 2;

export interface Peek {
  x: number;
  y: number;
  facingLeft: boolean;
}

export interface Motion {
  state: MotionStateName;
  /** Start and end of a rise or slide, or the target of a walk. */
  from: Point;
  target: Point;
  /** When the rise, slide or peek began. */
  startedAt: number;
  restUntil: number;
  facingLeft: boolean;
  descending: boolean;
  peek: Peek | null;
  spawn: EdgeSpawn | null;
  /** The exit of the current "exiting" phase has been chosen. */
  exitChosen: boolean;
  lastFrameAt: number | null;
}

export interface FrameInput {
  now: number;
  position: Point;
  /** Dragged, or the quiz or the word pop-up is open. */
  held: boolean;
  mode: PetMode;
  phase: PetPhase;
  animation: string;
  patrolBottom: boolean;
  geo: PetGeometry;
}

export type MotionEvent = 'corner-arrived' | 'edge-exited' | 'save-position';

export interface FrameResult {
  motion: Motion;
  position: Point;
  events: MotionEvent[];
}

function restEnd(now: number, random: Random): number {
  return now + REST_MIN_MS + random() * (REST_MAX_MS - REST_MIN_MS);
}

const BLANK: Omit<Motion, 'state' | 'from' | 'target' | 'startedAt' | 'restUntil'> = {
  facingLeft: false,
  descending: false,
  peek: null,
  spawn: null,
  exitChosen: false,
  lastFrameAt: null,
};

/**
 * The first motion and where the pet is put. Mode 3 starts just left of the primary monitor; a pet
 * asleep at start stands at the loaded position; a pet that is out rises from below the monitor to it.
 */
export function initialMotion(mode: PetMode, phase: PetPhase, loaded: Point, geo: PetGeometry, now: number): FrameResult {
  const standing = (position: Point): FrameResult => ({
    motion: { ...BLANK, state: 'resting', from: position, target: position, startedAt: now, restUntil: now },
    position,
    events: [],
  });
  if (mode === 'mode3') return standing({ x: geo.primaryOffsetX - geo.petSize, y: geo.primaryOffsetY + geo.primaryHeight - geo.petSize });
  if (isAtRest(mode, phase)) return standing(loaded);
  const from = { x: loaded.x, y: geo.primaryOffsetY + geo.primaryHeight + geo.petSize + 20 };
  const motion: Motion = { ...BLANK, state: 'entrance', from, target: loaded, startedAt: now, restUntil: now };
  return { motion, position: from, events: [] };
}

function easeOut(now: number, startedAt: number): { p: number; e: number } {
  const p = Math.min((now - startedAt) / ENTRANCE_DURATION_MS, 1);
  return { p, e: 1 - (1 - p) ** 3 };
}

function isWalk(state: MotionStateName): boolean {
  return state === 'wandering' || state === 'walk-to-corner' || state === 'walk-to-edge' || state === 'descending';
}

/** The speed of a walk in `state`, px/s; null when the pet does not walk in it. */
export function walkSpeed(state: MotionStateName): number | null {
  if (!isWalk(state)) return null;
  return state === 'walk-to-edge' ? EDGE_EXIT_SPEED : SPEED_NORMAL;
}

/** Steps toward the target; null when the pet is already within the arrival distance. */
function walk(position: Point, target: Point, speed: number, dt: number): Point | null {
  const dx = target.x - position.x;
  const dy = target.y - position.y;
  const distance = Math.hypot(dx, dy);
  if (distance < ARRIVAL_DISTANCE) return null;
  const step = Math.min(speed * dt, distance);
  return { x: position.x + (dx / distance) * step, y: position.y + (dy / distance) * step };
}

/**
 * One step of the walk under way over `dt` seconds, kept in the wander box unless it leaves over
 * an edge; null once arrived, or when the pet does not walk.
 */
function walkStep(motion: Motion, position: Point, dt: number, geo: PetGeometry): Point | null {
  const speed = walkSpeed(motion.state);
  if (speed === null) return null;
  if (motion.state === 'walk-to-edge') return walk(position, motion.target, speed, dt);
  // A target chosen before the monitors changed may lie outside them now: walk to the nearest
  // place inside, or the pet would press against the edge and never arrive.
  const box = boundsOf(geo);
  const next = walk(position, clampToBounds(motion.target, box), speed, dt);
  return next && clampToBounds(next, box);
}

/**
 * Where the walk under way has brought the pet by `now`. While the shell walks the pet the machine
 * steps only at its decisions: a pet stopped mid-walk (held, sent to rest, hungry) stops where it
 * has walked to, not where the last step left it seconds ago.
 */
function walkedTo(motion: Motion, position: Point, now: number, geo: PetGeometry): Point {
  if (motion.lastFrameAt === null) return position;
  return walkStep(motion, position, (now - motion.lastFrameAt) / 1000, geo) ?? position;
}

function wanderTarget(input: FrameInput, random: Random): Point {
  const box = boundsOf(input.geo);
  const x = box.minX + random() * (box.maxX - box.minX);
  const height = input.geo.primaryHeight;
  const y = input.patrolBottom
    ? box.maxY
    : box.minY + 0.45 * height + random() * (0.55 * height - input.geo.petSize - 8);
  return clampToBounds({ x, y }, box);
}

/** One animation frame. */
export function stepMotion(current: Motion, input: FrameInput, random: Random): FrameResult {
  const { now, geo } = input;
  let motion: Motion = { ...current };
  let position = input.position;
  const events: MotionEvent[] = [];
  // A rise plays out even for a pet sent to sleep before it has arrived.
  const atRest = current.state !== 'entrance' && isAtRest(input.mode, input.phase);
  if (input.held || atRest) return { motion: { ...motion, lastFrameAt: null }, position: walkedTo(current, position, now, geo), events };

  if (input.phase !== 'exiting') motion.exitChosen = false;
  else if (!motion.exitChosen && (motion.state === 'walk-to-corner' || motion.state === 'walk-to-edge')) {
    motion.exitChosen = true;
  } else if (!motion.exitChosen) {
    const edge = input.mode === 'mode3';
    motion = { ...motion, exitChosen: true, state: edge ? 'walk-to-edge' : 'walk-to-corner' };
    motion.target = exitTarget(edge ? 'edge' : 'corner', position.x, position.y, geo);
  }

  if (shouldHoldStillWhenHungry(input.animation, motion.state)) {
    return { motion: { ...motion, state: 'resting', lastFrameAt: null }, position: walkedTo(current, position, now, geo), events };
  }

  const dt = motion.lastFrameAt === null ? 0 : (now - motion.lastFrameAt) / 1000;
  motion.lastFrameAt = now;
  const box = boundsOf(geo);

  switch (motion.state) {
    case 'entrance': {
      const { p, e } = easeOut(now, motion.startedAt);
      position = { x: motion.target.x, y: motion.from.y + (motion.target.y - motion.from.y) * e };
      if (p >= 1) motion = { ...motion, state: 'resting', restUntil: restEnd(now, random) };
      break;
    }
    case 'walk-to-corner':
    case 'descending':
    case 'wandering': {
      const next = walkStep(motion, position, dt, geo);
      if (next) {
        position = next;
        break;
      }
      if (motion.state !== 'wandering') position = clampToBounds(motion.target, box);
      if (motion.state === 'walk-to-corner') events.push('corner-arrived');
      if (motion.state === 'wandering') events.push('save-position');
      motion = { ...motion, state: 'resting', restUntil: restEnd(now, random), descending: false };
      break;
    }
    case 'walk-to-edge': {
      const next = walkStep(motion, position, dt, geo);
      if (next) {
        position = next;
        break;
      }
      position = motion.target;
      events.push('edge-exited');
      motion = { ...motion, state: 'resting', restUntil: restEnd(now, random) };
      break;
    }
    case 'peeking': {
      if (now - motion.startedAt >= PEEK_DURATION_MS && motion.spawn) {
        const { startX, startY, targetX, targetY } = motion.spawn;
        motion = {
          ...motion,
          state: 'entering-from-edge',
          peek: null,
          from: { x: startX, y: startY },
          target: { x: targetX, y: targetY },
          startedAt: now,
        };
      }
      break;
    }
    case 'entering-from-edge': {
      const { p, e } = easeOut(now, motion.startedAt);
      position = {
        x: motion.from.x + (motion.target.x - motion.from.x) * e,
        y: motion.from.y + (motion.target.y - motion.from.y) * e,
      };
      if (p >= 1) motion = { ...motion, state: 'resting', restUntil: restEnd(now, random) };
      break;
    }
    case 'resting': {
      if (now >= motion.restUntil) motion = { ...motion, state: 'wandering', target: wanderTarget(input, random) };
      break;
    }
  }

  if (isWalk(motion.state) && Math.abs(motion.target.x - position.x) > FACING_DEAD_ZONE) {
    motion.facingLeft = motion.target.x < position.x;
  }
  return { motion, position, events };
}

/**
 * How long the machine can be left alone after a step: until a walk, rise, slide, peek or rest
 * would end on its own. While the shell walks the pet, nothing else needs a step.
 */
export function msUntilDecision(motion: Motion, position: Point, now: number): number {
  switch (motion.state) {
    case 'entrance':
    case 'entering-from-edge':
      return Math.max(0, motion.startedAt + ENTRANCE_DURATION_MS - now);
    case 'peeking':
      return Math.max(0, motion.startedAt + PEEK_DURATION_MS - now);
    case 'resting':
      return Math.max(0, motion.restUntil - now);
    case 'wandering':
    case 'walk-to-corner':
    case 'descending':
    case 'walk-to-edge': {
      const speed = walkSpeed(motion.state) ?? SPEED_NORMAL;
      const distance = Math.hypot(motion.target.x - position.x, motion.target.y - position.y);
      return distance < ARRIVAL_DISTANCE ? 0 : (distance / speed) * 1000;
    }
  }
}

/** Walks down to the bottom strip, to the side of the primary monitor the pet stands on. */
export function triggerDescend(motion: Motion, position: Point, geo: PetGeometry): Motion {
  const box = boundsOf(geo);
  const middle = geo.primaryOffsetX + geo.primaryWidth / 2;
  const target = { x: position.x < middle ? box.minX : box.maxX, y: box.maxY };
  return { ...motion, state: 'descending', target, descending: true };
}

export function triggerEdgeExit(motion: Motion, position: Point, geo: PetGeometry): Motion {
  return { ...motion, state: 'walk-to-edge', exitChosen: true, target: exitTarget('edge', position.x, position.y, geo) };
}

/** Puts the pet at the spawn's start and shows it peeking in from there, on the primary monitor. */
export function triggerEdgeEntrance(motion: Motion, spawn: EdgeSpawn, geo: PetGeometry, now: number): FrameResult {
  const { primaryOffsetX: offX, primaryOffsetY: offY, primaryWidth: width, primaryHeight: height, petSize: size } = geo;
  const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));
  const peek: Peek = {
    x: clamp(spawn.startX, offX, offX + width - size),
    y: clamp(spawn.startY, offY + geo.menuBarHeight, offY + height - size),
    facingLeft: !(spawn.startX < offX),
  };
  return {
    motion: { ...motion, state: 'peeking', peek, spawn, startedAt: now, lastFrameAt: null, descending: false },
    position: { x: spawn.startX, y: spawn.startY },
    events: [],
  };
}

/** Motions whose path starts outside the wander box; the position clamp must leave them alone. */
export function isOutsideBoxOnPurpose(state: MotionStateName): boolean {
  return state === 'entrance' || state === 'peeking' || state === 'entering-from-edge' || state === 'walk-to-edge';
}
