import { describe, expect, it } from 'vitest';
import { fillShare, hungerStyle, previewDisplaySize, wrapIndex } from './dashboardRules';

describe('dashboard rules', () => {
  it.each([
    [350, 700, 50],
    [0, 700, 0],
    [900, 700, 100],
    [-5, 100, 0],
    [10, 0, 0],
  ])('fill of %d out of %d is %d %%', (value, max, share) => {
    expect(fillShare(value, max)).toBe(share);
  });

  it.each([
    [70, 'success'],
    [69.9, 'warn'],
    [40, 'warn'],
    [39.6, 'danger'],
    [0, 'danger'],
  ])('hunger %d %% is drawn %s', (share, style) => {
    expect(hungerStyle(share)).toBe(style);
  });

  it.each([
    [80, 100],
    [120, 134],
    [150, 160],
  ])('a %d px pet previews at %d px', (size, preview) => {
    expect(previewDisplaySize(size)).toBe(preview);
  });

  it.each([
    [2, 1, 0],
    [0, -1, 2],
    [1, 1, 2],
  ])('moving from %d by %d among three gives %d', (index, step, next) => {
    expect(wrapIndex(index, step, 3)).toBe(next);
  });
});
