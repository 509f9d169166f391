import type { AchievementStatus, MemoryStrength } from '../ipc/records';
import {
  badgeName,
  badgePercent,
  byUnlockedFirst,
  parseStoredMilestone,
  strengthBarHeight,
  streakAnimationLevel,
  streakMilestoneToFire,
} from './progressRules';

const badge = (key: string, progress: number, target: number, extra: Partial<AchievementStatus> = {}): AchievementStatus => ({
  key,
  tier: 'bronze',
  hidden: false,
  unlocked_at: null,
  progress,
  target,
  ...extra,
});

const zeros: MemoryStrength = { new_learning: 0, budding: 0, fragile: 0, fair: 0, good: 0, strong: 0, mastered: 0 };

describe('statistics figures', () => {
  it.each([
    [0, 1],
    [6, 1],
    [7, 2],
    [29, 2],
    [30, 3],
    [99, 3],
    [100, 4],
  ])('a streak of %i burns at flame level %i', (streak, level) => {
    expect(streakAnimationLevel(streak)).toBe(level);
  });

  it('reports each streak milestone once, the largest of a jump, none after a fall', () => {
    const steps: [streak: number, fired: number | null][] = [
      [8, 7],
      [13, null],
      [31, 30],
      [2, null],
      [45, null],
      [400, 365],
    ];
    let last = parseStoredMilestone(null);
    for (const [streak, fired] of steps) {
      const milestone = streakMilestoneToFire(streak, last);
      expect({ streak, milestone }).toEqual({ streak, milestone: fired });
      if (milestone !== null) last = parseStoredMilestone(String(milestone));
    }
    expect(parseStoredMilestone('garbage')).toBe(0);
  });

  it('draws bars of at least 10 px and the largest at 96 px', () => {
    const strength = { ...zeros, budding: 1, good: 1000 };
    expect(strengthBarHeight(1, strength)).toBe(10);
    expect(strengthBarHeight(1000, strength)).toBe(96);
    expect(strengthBarHeight(500, strength)).toBe(48);
  });
});

describe('badges', () => {
  it('sorts unlocked first, then visible locked ones nearest to done, secret ones last, ties in table order', () => {
    const statuses = [
      badge('secret', 0, 1, { hidden: true }),
      badge('two_thirds', 2, 3),
      badge('manual', 0, 1),
      badge('four_fifths', 40, 50),
      badge('done', 3, 3, { unlocked_at: '2025-03-07T10:00:00Z' }),
      badge('manual_too', 0, 1),
      badge('secret_done', 0, 1, { hidden: true, unlocked_at: '2025-03-01T00:00:00Z' }),
    ];
    expect([...statuses].sort(byUnlockedFirst).map((status) => status.key)).toEqual([
      'done',
      'secret_done',
      'four_fifths',
      'two_thirds',
      'manual',
      'manual_too',
      'secret',
    ]);
  });

  it.each([
    [0, 1, 0],
    [2, 3, 67],
    [5, 3, 100],
    [0, 0, 0],
  ])('progress %i of %i fills %i %%', (progress, target, percent) => {
    expect(badgePercent(badge('k', progress, target))).toBe(percent);
  });

  it('names a badge in the language, or by its key when it has no texts', () => {
    expect(badgeName('streak_3', 'en')).toBe('Spark');
    expect(badgeName('streak_3', 'vi')).toBe('Nhen lửa');
    expect(badgeName('toString', 'en')).toBe('toString');
    expect(badgeName('mystery_badge', 'vi')).toBe('mystery_badge');
  });
});
