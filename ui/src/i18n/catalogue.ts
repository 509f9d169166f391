// The text catalogue: every text the interface shows, in Vietnamese and English.
import { useSettingsStore, type Language } from '../stores/settingsStore';
import { en } from './en';
import { formatNumber } from './numbers';
import { vi } from './vi';

type Source = typeof en;

export type Catalogue = { [K in keyof Source]: Source[K] extends string ? string : readonly string[] };

/** Keys whose value is a text (two keys hold word lists). */
export type TextKey = { [K in keyof Source]: Source[K] extends string ? K : never }[keyof Source];

export const translations: Readonly<Record<Language, Catalogue>> = { en, vi };

export interface Bilingual {
  en: string;
  vi: string;
}

const PLACEHOLDER = /\{\{(\w+)\}\}/g;

const written = (value: string | number) =>
  typeof value === 'number' ? formatNumber(value, useSettingsStore.getState().language) : value;

/**
 * Fills "{{name}}" placeholders; a value the record lacks becomes nothing, a number is written as
 * the interface language writes numbers.
 */
export function t(text: string, values: Readonly<Record<string, string | number>> = {}): string {
  return text.replace(PLACEHOLDER, (_, name: string) => (name in values ? written(values[name]) : ''));
}

export function localize(pair: Bilingual, language: Language): string {
  return language === 'vi' ? pair.vi : pair.en;
}

/** A hand-edited stored language must not take every text away. */
export function catalogueFor(language: string): Catalogue {
  return translations[language as Language] ?? translations.vi;
}

/** The catalogue of the current language; the caller redraws when the language changes. */
export function useT(): Catalogue {
  return catalogueFor(useSettingsStore((state) => state.language));
}
