import { clipOf, getPeekAnimation, hungerColor, resolvePetAnimation, shouldFlipPet } from './animation';

describe('resolvePetAnimation', () => {
  const base = { mode: 'mode2', phase: 'wandering', hunger: 80, carrying: false, animationState: 'eating' } as const;
  it.each([
    ['asleep in its corner', { phase: 'sleeping' }, '/image/default/sleeping.json'],
    ['hungry and carrying', { hunger: 40, carrying: true }, '/image/default/hungry.json'],
    ['carrying', { carrying: true }, '/image/default/carry.json'],
    ['otherwise its animation state', {}, '/image/default/eating.json'],
  ] as const)('%s', (_, extra, path) => {
    expect(resolvePetAnimation('default', { ...base, ...extra }).path).toBe(path);
  });

  it('an unknown pet is drawn as the default pet', () => {
    expect(resolvePetAnimation('dragon', base).path).toBe('/image/default/eating.json');
  });
});

describe('mirroring', () => {
  it.each([
    ['the default pet walking right is mirrored (its idle clip faces left)', 'default', 'idle', false, true],
    ['an otter walking right is not', 'otter', 'idle', false, false],
    ['an otter walking left is', 'otter', 'idle', true, true],
    ['the default peek faces right, so a left-facing peek is mirrored', 'default', 'peek', true, true],
  ] as const)('%s', (_, pet, state, facingLeft, flip) => {
    const clip = state === 'peek' ? getPeekAnimation(pet) : clipOf(pet, state);
    expect(shouldFlipPet(facingLeft, clip.facesRight)).toBe(flip);
  });
});

describe('hungerColor', () => {
  it.each([
    [70, 'green'],
    [69.9, 'yellow'],
    [40.5, 'yellow'],
    [40, 'red'],
  ])('%s is %s', (hunger, colour) => {
    expect(hungerColor(hunger)).toBe(colour);
  });
});

