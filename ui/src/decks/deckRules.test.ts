import { describe, expect, it } from 'vitest';
import type { DeckInfo } from '../ipc/records';
import {
  additiveStudyConflict,
  applyExclusivity,
  badgeLabel,
  deckDisplayName,
  deckGroup,
  filterDeckSections,
  needsLanguageConfirm,
  normalize,
  orderDecksForDisplay,
} from './deckRules';
import { deck } from './testDecks';

const active = (decks: DeckInfo[]) => decks.filter((d) => d.is_active).map((d) => d.level);

describe('deck labels', () => {
  it.each([
    ['custom', 'MY'],
    ['chinese_hsk3', 'HSK3'],
    ['topic_food', 'TOPIC'],
    ['toeic_600', '600'],
    ['A1', 'A1'],
  ])('badge of %s is %s', (level, badge) => {
    expect(badgeLabel(level)).toBe(badge);
  });

  it.each([
    [{ name: 'Words — mine', level: 'custom' }, 'Words — mine'],
    [{ name: 'B2 — Upper-Int.', level: 'B2' }, 'B2'],
    [{ name: '  Food  ', level: 'topic_food' }, 'Food'],
  ])('display name of %j', (input, name) => {
    expect(deckDisplayName(input)).toBe(name);
  });

  it.each([
    [deck('chinese_starter'), 'chinese'],
    [deck('topic_x'), 'topic'],
    [deck('toeic_400'), 'toeic'],
    [deck('A1'), 'oxford'],
    [deck('custom'), 'mine'],
  ])('group of %#', (input, group) => {
    expect(deckGroup(input)).toBe(group);
  });
});

describe('activation rule', () => {
  it('switching on the starter deck with A1 and HSK 1 active leaves only the starter deck', () => {
    const decks = [deck('A1', { is_active: true }), deck('chinese_hsk1', { is_active: true }), deck('starter'), deck('topic_x', { is_active: true })];
    expect(needsLanguageConfirm(decks, decks[2])).toBe(true);
    expect(active(applyExclusivity(decks, decks[2]))).toEqual(['starter', 'topic_x']);
  });

  it.each([
    ['an HSK deck drops the Chinese starter', ['chinese_starter'], 'chinese_hsk2', ['chinese_hsk2']],
    ['the Chinese starter drops the HSK decks', ['chinese_hsk1', 'chinese_hsk2'], 'chinese_starter', ['chinese_starter']],
    ['a CEFR deck drops the starter only', ['starter', 'toeic_400'], 'A2', ['toeic_400', 'A2']],
    ['a topic deck keeps the others', ['A1', 'starter'], 'topic_x', ['A1', 'starter', 'topic_x']],
  ])('%s', (_, on, target, after) => {
    const decks = [...on.map((level) => deck(level, { is_active: true })), deck(target)];
    expect(active(applyExclusivity(decks, decks.at(-1)!))).toEqual(after);
  });

  it('names the deck studied beside the new one, and none when the new one replaces it', () => {
    const decks = [deck('A1', { is_active: true }), deck('A2'), deck('starter')];
    expect(additiveStudyConflict(decks, decks[1])?.level).toBe('A1');
    expect(additiveStudyConflict(decks, decks[2])).toBeNull();
    expect(needsLanguageConfirm(decks, decks[1])).toBe(false);
  });
});

describe('order and search', () => {
  it('puts active decks first, then the starters, each part in list order', () => {
    const decks = [deck('A1'), deck('starter'), deck('B1', { is_active: true }), deck('chinese_starter'), deck('A2', { is_active: true })];
    expect(orderDecksForDisplay(decks).map((d) => d.level)).toEqual(['B1', 'A2', 'starter', 'chinese_starter', 'A1']);
  });

  it('folds case, marks and đ', () => {
    expect(normalize('Kiểm toán')).toBe('kiem toan');
    expect(normalize('Đồ uống')).toBe('do uong');
  });

  it('keeps a whole section whose heading matches and drops sections left empty', () => {
    const sections = [
      { group: 'oxford' as const, heading: 'Oxford levels', decks: [deck('A1'), deck('A2')] },
      { group: 'topic' as const, heading: 'Topics', decks: [deck('topic_a', { name: 'Kiểm toán' }), deck('topic_b', { name: 'Food' })] },
      { group: 'mine' as const, heading: 'My decks', decks: [] },
    ];
    expect(filterDeckSections(sections, '  ')).toHaveLength(3);
    expect(filterDeckSections(sections, 'oxford').map((s) => s.decks.length)).toEqual([2]);
    expect(filterDeckSections(sections, ' kiem toan ').map((s) => s.decks.map((d) => d.name))).toEqual([['Kiểm toán']]);
    expect(filterDeckSections(sections, 'zzz')).toEqual([]);
  });
});
