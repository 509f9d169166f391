import { seededRandom } from '../testing/seededRandom';
import { computeWanderBounds, nearestCorner, nearestEdge, primaryEdgeSpawn, randomEdgeSpawn, type PetGeometry } from './geometry';

describe('nearestCorner', () => {
  it.each([
    ['top left', 100, 100, { x: 20, y: 48 }],
    ['bottom right', 1500, 900, { x: 1780, y: 940 }],
    ['just right of the middle', 960, 100, { x: 1780, y: 48 }],
  ])('%s', (_, x, y, expected) => {
    expect(nearestCorner(x, y, 1920, 1080, 28, 120)).toEqual(expected);
  });
});

describe('nearestEdge', () => {
  it.each([
    ['left', 10, 500, { x: -120, y: 500 }],
    ['right', 1790, 500, { x: 1920, y: 500 }],
    ['top', 900, 40, { x: 900, y: -92 }],
    ['bottom', 900, 950, { x: 900, y: 1080 }],
    ['tie of left and bottom goes left', 0, 960, { x: -120, y: 960 }],
  ])('%s', (_, x, y, expected) => {
    expect(nearestEdge(x, y, 1920, 1080, 28, 120)).toEqual(expected);
  });
});

describe('edge spawns', () => {
  it('patrolling the bottom enters from a side at the bottom strip', () => {
    const random = seededRandom(3);
    for (let i = 0; i < 20; i += 1) {
      const spawn = randomEdgeSpawn(1920, 1080, 28, 120, true, random);
      expect(spawn.startY).toBe(952);
      expect([[-120, 140], [1920, 1780]]).toContainEqual([spawn.startX, spawn.targetX]);
    }
  });

  it('start outside and end inside the area on every edge', () => {
    const random = seededRandom(7);
    for (let i = 0; i < 200; i += 1) {
      const s = randomEdgeSpawn(1920, 1080, 28, 120, false, random);
      const outside = s.startX <= -120 || s.startX >= 1920 || s.startY <= 28 - 120 || s.startY >= 1080;
      expect(outside).toBe(true);
      expect(s.targetX).toBeGreaterThanOrEqual(0);
      expect(s.targetX).toBeLessThanOrEqual(1800);
      expect(s.targetY).toBeGreaterThanOrEqual(28);
      expect(s.targetY).toBeLessThanOrEqual(960);
    }
  });

  it('are placed on the primary monitor, like the wander box', () => {
    const geo: PetGeometry = {
      screenWidth: 3840,
      screenHeight: 1200,
      menuBarHeight: 0,
      primaryOffsetX: 1920,
      primaryOffsetY: 120,
      primaryWidth: 1920,
      primaryHeight: 1080,
      petSize: 120,
    };
    const spawn = primaryEdgeSpawn(geo, true, () => 0.9);
    const box = computeWanderBounds(1920, 120, 1920, 1080, 0, 120);
    expect(spawn).toEqual({ startX: 3840, startY: box.maxY, targetX: 3700, targetY: box.maxY });
  });
});
