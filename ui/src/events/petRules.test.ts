import { canAutoWake, compensateAfterPause, isOffScreen } from './petRules';

describe('canAutoWake', () => {
  it.each([
    ['mode2', 'sleeping', false, true],
    ['mode3', 'offscreen', false, true],
    ['mode2', 'sleeping', true, false],
    ['mode3', 'offscreen', true, false],
    ['mode2', 'offscreen', false, false],
    ['mode3', 'sleeping', false, false],
    ['mode1', 'sleeping', false, false],
    ['mode2', 'wandering', false, false],
  ] as const)('%s in phase %s, paused %s: %s', (mode, phase, paused, expected) => {
    expect(canAutoWake(mode, phase, paused)).toBe(expected);
  });
});

describe('compensateAfterPause', () => {
  it.each([
    [1000, 300000, 301000],
    [null, 300000, null],
    [1000, null, 1000],
  ])('stamp %s after a pause of %s gives %s', (stamp, duration, expected) => {
    expect(compensateAfterPause(stamp, duration)).toBe(expected);
  });
});

describe('isOffScreen', () => {
  it.each([
    ['right of the screen', 1921, 500, true],
    ['exactly one pet size left of it', -120, 500, false],
    ['further left', -121, 500, true],
    ['below the screen', 100, 1081, true],
    ['on the screen', 100, 900, false],
  ])('%s', (_, x, y, expected) => {
    expect(isOffScreen(x, y, 120, 1920, 1080)).toBe(expected);
  });
});
