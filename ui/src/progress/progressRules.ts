// The figures the progress screens derive from the back end's replies.
import { ACHIEVEMENT_META } from '../i18n/achievements';
import type { TextKey } from '../i18n/catalogue';
import { localize } from '../i18n/catalogue';
import type { AchievementStatus, MemoryStrength, MyVocabStats } from '../ipc/records';
import type { Language } from '../stores/settingsStore';

/** Flame size in pixels by flame level. */
export const STREAK_FLAME_SIZE: Readonly<Record<1 | 2 | 3 | 4, number>> = { 1: 92, 2: 108, 3: 124, 4: 140 };

export const STREAK_MILESTONES: readonly number[] = [7, 14, 30, 60, 100, 365];

export interface StrengthTier {
  bucket: keyof MemoryStrength;
  labelKey: TextKey;
  colour: string;
}

/** The chart's columns in order. */
export const STRENGTH_TIERS: readonly StrengthTier[] = [
  { bucket: 'new_learning', labelKey: 'statsStrengthNew', colour: '#9ca3af' },
  { bucket: 'budding', labelKey: 'statsStrengthBudding', colour: '#fcd34d' },
  { bucket: 'fragile', labelKey: 'statsStrengthFragile', colour: '#f59e0b' },
  { bucket: 'fair', labelKey: 'statsStrengthFair', colour: 'linear-gradient(180deg, #84cc16, #f59e0b)' },
  { bucket: 'good', labelKey: 'statsStrengthGood', colour: '#22c55e' },
  { bucket: 'strong', labelKey: 'statsStrengthStrong', colour: '#15803d' },
  { bucket: 'mastered', labelKey: 'statsStrengthMastered', colour: '#8b5cf6' },
];

/** The statistics' word counts from one-card pages of the two lists, which carry the lists' counts. */
export function statsFigures(learning: MyVocabStats, mastered: MyVocabStats): { learned: number; dueToday: number } {
  return { learned: (learning.reviewed ?? 0) + (mastered.matched ?? 0), dueToday: learning.due ?? 0 };
}

export function streakAnimationLevel(streak: number): 1 | 2 | 3 | 4 {
  if (streak >= 100) return 4;
  if (streak >= 30) return 3;
  if (streak >= 7) return 2;
  return 1;
}

/** The milestone to report for `streak` when the last one reported was `lastFired`, or null. */
export function streakMilestoneToFire(streak: number, lastFired: number): number | null {
  const reached = STREAK_MILESTONES.filter((milestone) => milestone <= streak);
  const largest = reached.length > 0 ? reached[reached.length - 1] : null;
  return largest !== null && largest > lastFired ? largest : null;
}

/** The stored milestone text as a number; anything unreadable reads as 0. */
export function parseStoredMilestone(text: string | null): number {
  const value = text === null ? NaN : Number.parseInt(text, 10);
  return Number.isFinite(value) ? value : 0;
}

export function strengthTotal(strength: MemoryStrength): number {
  return STRENGTH_TIERS.reduce((sum, tier) => sum + strength[tier.bucket], 0);
}

/** Bar height in pixels: at least 10, the largest count reaching 96. */
export function strengthBarHeight(count: number, strength: MemoryStrength): number {
  const largest = Math.max(...STRENGTH_TIERS.map((tier) => strength[tier.bucket]), 1);
  return Math.max(10, Math.round((count / largest) * 96));
}

export const isUnlocked = (status: AchievementStatus) => status.unlocked_at !== null;
export const isSecret = (status: AchievementStatus) => status.hidden && !isUnlocked(status);

/** 0 unlocked, 1 locked and visible, 2 locked and hidden. */
export function rank(status: AchievementStatus): 0 | 1 | 2 {
  if (isUnlocked(status)) return 0;
  return status.hidden ? 2 : 1;
}

const fraction = (status: AchievementStatus) => (status.target === 0 ? 0 : status.progress / status.target);

/** Unlocked first, then visible locked ones nearest to done; stable for ties (use with a stable sort). */
export function byUnlockedFirst(a: AchievementStatus, b: AchievementStatus): number {
  const byRank = rank(a) - rank(b);
  if (byRank !== 0 || rank(a) !== 1) return byRank;
  return fraction(b) - fraction(a);
}

export function badgePercent(status: AchievementStatus): number {
  if (status.target === 0) return 0;
  return Math.min(100, Math.round((status.progress / status.target) * 100));
}

/** The badge's name in `language`; the key itself when it has no texts. */
export function badgeName(key: string, language: Language): string {
  const meta = Object.hasOwn(ACHIEVEMENT_META, key) ? ACHIEVEMENT_META[key] : undefined;
  return meta ? localize(meta.name, language) : key;
}

export function badgeDescription(key: string, language: Language): string {
  const meta = Object.hasOwn(ACHIEVEMENT_META, key) ? ACHIEVEMENT_META[key] : undefined;
  return meta ? localize(meta.description, language) : '';
}

export const badgePicture = (key: string) => `/image/badges/${encodeURIComponent(key)}.png`;
