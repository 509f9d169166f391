// How far away the next review is, as the badge shows it.
import type { TextKey } from '../i18n/catalogue';

export type ScheduleTier = 'due' | 'tomorrow' | 'soon' | 'far';

export function reviewScheduleParts(days: number): { tier: ScheduleTier; key: TextKey; n?: number } {
  if (days <= 0) return { tier: 'due', key: 'reviewToday' };
  if (days === 1) return { tier: 'tomorrow', key: 'reviewTomorrow' };
  if (days < 7) return { tier: 'soon', key: 'reviewDays', n: days };
  if (days < 30) return { tier: 'far', key: 'reviewWeeks', n: Math.round(days / 7) };
  return { tier: 'far', key: 'reviewMonths', n: Math.round(days / 30) };
}
