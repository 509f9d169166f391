import type { DeckInfo } from '../ipc/records';
import { installFakeShell, removeFakeShell } from '../testing/fakeShell';
import { inferStudyLang, resolveOnboarding } from './onboarding';
import { useSettingsStore } from './settingsStore';

describe('resolveOnboarding', () => {
  afterEach(() => {
    removeFakeShell();
    useSettingsStore.getState().setHasOnboarded(false);
  });

  it.each([
    ['a user without reviews in the last 30 days', () => [], 'wizard'],
    ['a user who reviewed lately', () => ['2026-12-01'], 'tour'],
    ['a failing back end', () => {
      throw { code: 'DatabaseError', message: 'locked' };
    }, 'none'],
  ])('gives %s the %s', async (_, reviewDates, expected) => {
    installFakeShell().on('get_review_dates', reviewDates);
    await expect(resolveOnboarding()).resolves.toBe(expected);
  });

  it('asks nothing once the user has onboarded', async () => {
    const shell = installFakeShell();
    useSettingsStore.getState().setHasOnboarded(true);
    await expect(resolveOnboarding()).resolves.toBe('none');
    expect(shell.calls).toEqual([]);
  });
});

describe('inferStudyLang', () => {
  const deck = (level: string, is_active: boolean): DeckInfo => ({
    id: 1, name: level, level, is_builtin: true, is_active, card_count: 0, learned_count: 0,
  });

  it.each([
    [[deck('chinese_hsk1', true), deck('a1', true)], 'zh'],
    [[deck('chinese_hsk1', false), deck('a1', true)], 'en'],
    [[], 'en'],
  ])('%#: %s', (decks, expected) => {
    expect(inferStudyLang(decks)).toBe(expected);
  });
});
