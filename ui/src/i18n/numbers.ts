// Numbers as the interface language writes them, the same in every view: Vietnamese groups
// thousands with "." and marks decimals with ",", English the other way round. The separators are
// ours rather than the engine's locale data, which a trimmed build may lack.
import { useSettingsStore, type Language } from '../stores/settingsStore';

const SEPARATORS: Readonly<Record<Language, { group: string; decimal: string }>> = {
  vi: { group: '.', decimal: ',' },
  en: { group: ',', decimal: '.' },
};
const parts = new Intl.NumberFormat('en-US', { maximumFractionDigits: 2, useGrouping: true });

/** `value` in the digits of `language`, with up to two decimals; a language not known is written as Vietnamese. */
export function formatNumber(value: number, language: string): string {
  const { group, decimal } = SEPARATORS[language as Language] ?? SEPARATORS.vi;
  return parts
    .formatToParts(value)
    .map((part) => (part.type === 'group' ? group : part.type === 'decimal' ? decimal : part.value))
    .join('');
}

/** formatNumber in the current interface language; the caller redraws when the language changes. */
export function useFormatNumber(): (value: number) => string {
  const language = useSettingsStore((state) => state.language);
  return (value) => formatNumber(value, language);
}
