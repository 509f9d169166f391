// The settings window's routes: which page and sub-tab is shown, and the names analytics gives them.
import type { Catalogue } from '../i18n/catalogue';

export interface Route {
  page: string;
  subtab: number;
}

export interface PageEntry {
  id: string;
  icon?: string;
  emoji?: string;
  labelKey: string;
  subtabKeys: readonly string[];
}

export const APP_PAGES: readonly PageEntry[] = [
  { id: 'pet', icon: 'pet', labelKey: 'tabPet', subtabKeys: [] },
  { id: 'vocab', icon: 'vocab', labelKey: 'tabVocab', subtabKeys: ['vocabTabDecks', 'vocabTabLearning', 'vocabTabMastered'] },
  { id: 'quiz', icon: 'feed', labelKey: 'tabQuiz', subtabKeys: [] },
  { id: 'progress', icon: 'stats', labelKey: 'tabProgress', subtabKeys: ['tabStats', 'tabAchievements'] },
];

export const SETTINGS_PAGES: readonly PageEntry[] = [
  { id: 'account', icon: 'key', labelKey: 'tabAccount', subtabKeys: [] },
  { id: 'general', icon: 'settings', labelKey: 'settingsHeadingGeneral', subtabKeys: [] },
  { id: 'support', emoji: '💬', labelKey: 'settingsHeadingSupport', subtabKeys: [] },
];

export const DEFAULT_ROUTE: Route = { page: 'pet', subtab: 0 };

export const SUBTAB_SLUGS: Readonly<Record<string, readonly string[]>> = {
  vocab: ['decks', 'learning', 'mastered'],
  progress: ['stats', 'achievements'],
};

/** Older navigation targets that still lead somewhere. */
export const LEGACY: Readonly<Record<string, Route>> = {
  my_vocab: { page: 'vocab', subtab: 1 },
  stats: { page: 'progress', subtab: 0 },
  achievements: { page: 'progress', subtab: 1 },
  language: { page: 'general', subtab: 0 },
  about: { page: 'general', subtab: 0 },
};

const PAGE_IDS = new Set([...APP_PAGES, ...SETTINGS_PAGES].map((page) => page.id));

export function resolveTarget(target: string): Route {
  if (Object.hasOwn(LEGACY, target)) return LEGACY[target];
  if (PAGE_IDS.has(target)) return { page: target, subtab: 0 };
  return DEFAULT_ROUTE;
}

export function analyticsTab(route: Route): string {
  const slug = Object.hasOwn(SUBTAB_SLUGS, route.page) ? SUBTAB_SLUGS[route.page][route.subtab] : undefined;
  return slug ? `${route.page}.${slug}` : route.page;
}

export function labelFor(T: Catalogue, key: string): string {
  const text = (T as Record<string, unknown>)[key];
  return typeof text === 'string' ? text : '';
}
