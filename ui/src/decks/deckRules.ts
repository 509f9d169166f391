// Pure rules over decks: grouping, badges, language, the local copy of the activation rule, order, search.
import type { DeckInfo } from '../ipc/records';

export type StudyLang = 'en' | 'zh';
export type DeckGroup = 'chinese' | 'topic' | 'toeic' | 'oxford' | 'mine';

export interface DeckSection {
  group: DeckGroup;
  heading: string;
}

export interface FilledSection extends DeckSection {
  decks: DeckInfo[];
}

const CEFR_LEVELS = new Set(['A1', 'A2', 'B1', 'B2', 'C1']);
const STARTER = 'starter';
const CHINESE_STARTER = 'chinese_starter';

export const isTopic = (level: string) => level.startsWith('topic_');
export const isChinese = (level: string) => level.startsWith('chinese_');
export const isToeic = (level: string) => level.startsWith('toeic_');
export const isCefr = (level: string) => CEFR_LEVELS.has(level);
export const isHsk = (level: string) => level.startsWith('chinese_hsk');
export const langOf = (level: string): StudyLang => (isChinese(level) ? 'zh' : 'en');

export function deckGroup(deck: Pick<DeckInfo, 'level' | 'is_builtin'>): DeckGroup {
  if (isChinese(deck.level)) return 'chinese';
  if (isTopic(deck.level)) return 'topic';
  if (isToeic(deck.level)) return 'toeic';
  return deck.is_builtin ? 'oxford' : 'mine';
}

export function badgeLabel(level: string): string {
  if (level === 'custom') return 'MY';
  if (level === CHINESE_STARTER) return '入门';
  if (isChinese(level)) return `HSK${level.slice(11)}`;
  if (isTopic(level)) return 'TOPIC';
  if (isToeic(level)) return level.slice(6);
  return level;
}

export function deckDisplayName(deck: Pick<DeckInfo, 'name' | 'level'>): string {
  if (deck.level === 'custom') return deck.name;
  return deck.name.split('—')[0].trim();
}

export function needsLanguageConfirm(decks: readonly DeckInfo[], deck: DeckInfo): boolean {
  if (deck.is_active) return false;
  const lang = langOf(deck.level);
  return decks.some((other) => other.is_active && langOf(other.level) !== lang);
}

/** Whether switching `target` on switches `other` off, within the target's language. */
function displacedBy(target: string, other: string): boolean {
  if (isCefr(target)) return other === STARTER;
  if (target === STARTER) return isCefr(other);
  if (isHsk(target)) return other === CHINESE_STARTER;
  if (target === CHINESE_STARTER) return isHsk(other);
  return false;
}

export function applyExclusivity(decks: readonly DeckInfo[], deck: DeckInfo): DeckInfo[] {
  const lang = langOf(deck.level);
  return decks.map((other) => {
    if (other.id === deck.id) return { ...other, is_active: true };
    if (!other.is_active) return other;
    if (langOf(other.level) !== lang || displacedBy(deck.level, other.level)) return { ...other, is_active: false };
    return other;
  });
}

export function additiveStudyConflict(decks: readonly DeckInfo[], deck: DeckInfo): DeckInfo | null {
  if (deck.is_active) return null;
  const lang = langOf(deck.level);
  return (
    applyExclusivity(decks, deck).find(
      (other) => other.id !== deck.id && other.is_active && langOf(other.level) === lang,
    ) ?? null
  );
}

export function orderDecksForDisplay(decks: readonly DeckInfo[]): DeckInfo[] {
  const isStarter = (deck: DeckInfo) => deck.level === STARTER || deck.level === CHINESE_STARTER;
  return [
    ...decks.filter((deck) => deck.is_active),
    ...decks.filter((deck) => !deck.is_active && isStarter(deck)),
    ...decks.filter((deck) => !deck.is_active && !isStarter(deck)),
  ];
}

export function normalize(text: string): string {
  return text
    .toLowerCase()
    .replaceAll('đ', 'd')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '');
}

export function filterDeckSections(sections: readonly FilledSection[], query: string): FilledSection[] {
  const q = normalize(query.trim());
  if (!q) return [...sections];
  return sections
    .map((section) =>
      normalize(section.heading).includes(q)
        ? section
        : { ...section, decks: section.decks.filter((deck) => normalize(deck.name).includes(q)) },
    )
    .filter((section) => section.decks.length > 0);
}

export const activeIds = (decks: readonly DeckInfo[]) => new Set(decks.filter((d) => d.is_active).map((d) => d.id));
