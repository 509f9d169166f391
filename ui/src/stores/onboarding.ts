// What a window offers a user at start: nothing, the onboarding wizard or only the feature tour.
import { getReviewDates } from '../ipc/commands';
import type { DeckInfo } from '../ipc/records';
import { useSettingsStore } from './settingsStore';

export type OnboardingChoice = 'none' | 'wizard' | 'tour';

export async function resolveOnboarding(): Promise<OnboardingChoice> {
  if (useSettingsStore.getState().hasOnboarded) return 'none';
  try {
    const days = await getReviewDates();
    return days.length === 0 ? 'wizard' : 'tour';
  } catch {
    return 'none';
  }
}

export function inferStudyLang(decks: DeckInfo[]): 'zh' | 'en' {
  return decks.some((deck) => deck.is_active && deck.level.startsWith('chinese_')) ? 'zh' : 'en';
}
