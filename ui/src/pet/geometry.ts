// Where the pet may walk, rest and leave, on the primary monitor inside the overlay.
import type { PetPhase } from '../stores/petStore';

export interface Point {
  x: number;
  y: number;
}

export interface Bounds {
  minX: number;
  maxX: number;
  minY: number;
  maxY: number;
}

/** The overlay's screen as the pet store holds it, plus the pet's size. */
export interface PetGeometry {
  screenWidth: number;
  screenHeight: number;
  menuBarHeight: number;
  primaryOffsetX: number;
  primaryOffsetY: number;
  primaryWidth: number;
  primaryHeight: number;
  petSize: number;
}

export interface EdgeSpawn {
  startX: number;
  startY: number;
  targetX: number;
  targetY: number;
}

export type Random = () => number;

export const BOTTOM_MARGIN = 8;
export const CORNER_MARGIN = 20;

export function computeWanderBounds(
  offX: number,
  offY: number,
  width: number,
  height: number,
  menuBar: number,
  size: number,
): Bounds {
  return {
    minX: offX,
    maxX: offX + width - size,
    minY: offY + menuBar,
    maxY: offY + height - size - BOTTOM_MARGIN,
  };
}

export function boundsOf(geo: PetGeometry): Bounds {
  return computeWanderBounds(
    geo.primaryOffsetX,
    geo.primaryOffsetY,
    geo.primaryWidth,
    geo.primaryHeight,
    geo.menuBarHeight,
    geo.petSize,
  );
}

export function clampToBounds({ x, y }: Point, b: Bounds): Point {
  return { x: Math.min(b.maxX, Math.max(b.minX, x)), y: Math.min(b.maxY, Math.max(b.minY, y)) };
}

/** x, y and the result are relative to the primary monitor. */
export function nearestCorner(x: number, y: number, width: number, height: number, menuBar: number, size: number): Point {
  return {
    x: x < width / 2 ? CORNER_MARGIN : width - size - CORNER_MARGIN,
    y: y < (height + menuBar) / 2 ? menuBar + CORNER_MARGIN : height - size - CORNER_MARGIN,
  };
}

/** x, y and the result are relative to the primary monitor; the target lies just outside it. */
export function nearestEdge(x: number, y: number, width: number, height: number, menuBar: number, size: number): Point {
  const cx = x + size / 2;
  const cy = y + size / 2;
  const distances = [cx, width - cx, cy - menuBar, height - cy];
  const targets: Point[] = [
    { x: -size, y },
    { x: width, y },
    { x, y: menuBar - size },
    { x, y: height },
  ];
  let best = 0;
  for (let i = 1; i < distances.length; i += 1) if (distances[i] < distances[best]) best = i;
  return targets[best];
}

/** A start just outside one edge and a target just inside it, relative to a width x height area. */
export function randomEdgeSpawn(
  width: number,
  height: number,
  menuBar: number,
  size: number,
  patrolBottom: boolean,
  random: Random,
): EdgeSpawn {
  const fromLeft = (y: number): EdgeSpawn => ({ startX: -size, startY: y, targetX: size + 20, targetY: y });
  const fromRight = (y: number): EdgeSpawn => ({
    startX: width,
    startY: y,
    targetX: width - size - 20,
    targetY: y,
  });
  if (patrolBottom) {
    const y = height - size - BOTTOM_MARGIN;
    return random() < 0.5 ? fromLeft(y) : fromRight(y);
  }
  const edge = Math.floor(random() * 4);
  const sideY = () => menuBar + random() * (height - size - menuBar);
  const topX = () => random() * (width - size);
  if (edge === 0) return fromLeft(sideY());
  if (edge === 1) return fromRight(sideY());
  if (edge === 2) {
    const x = topX();
    return { startX: x, startY: menuBar - size, targetX: x, targetY: menuBar + 20 };
  }
  const x = topX();
  return { startX: x, startY: height, targetX: x, targetY: height - size - 20 };
}

/** A random edge spawn on the primary monitor, in overlay coordinates like the wander box. */
export function primaryEdgeSpawn(geo: PetGeometry, patrolBottom: boolean, random: Random): EdgeSpawn {
  const spawn = randomEdgeSpawn(geo.primaryWidth, geo.primaryHeight, geo.menuBarHeight, geo.petSize, patrolBottom, random);
  return {
    startX: spawn.startX + geo.primaryOffsetX,
    startY: spawn.startY + geo.primaryOffsetY,
    targetX: spawn.targetX + geo.primaryOffsetX,
    targetY: spawn.targetY + geo.primaryOffsetY,
  };
}

/** The nearest corner or edge target for a pet at (x, y), in overlay coordinates. */
export function exitTarget(kind: 'corner' | 'edge', x: number, y: number, geo: PetGeometry): Point {
  const pick = kind === 'corner' ? nearestCorner : nearestEdge;
  const target = pick(
    x - geo.primaryOffsetX,
    y - geo.primaryOffsetY,
    geo.primaryWidth,
    geo.primaryHeight,
    geo.menuBarHeight,
    geo.petSize,
  );
  return { x: target.x + geo.primaryOffsetX, y: target.y + geo.primaryOffsetY };
}

export function shouldHoldStillWhenHungry(animation: string, state: string): boolean {
  return animation === 'hungry' && (state === 'wandering' || state === 'resting');
}

/** The pet sleeps in its corner (mode 2) or lives off screen (mode 3). */
export function isAtRest(mode: string, phase: PetPhase): boolean {
  return (mode === 'mode2' && phase === 'sleeping') || (mode === 'mode3' && phase === 'offscreen');
}
