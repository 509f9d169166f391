import { describe, expect, it } from 'vitest';
import { en } from '../i18n/en';
import { analyticsTab, APP_PAGES, labelFor, resolveTarget, SETTINGS_PAGES } from './navigation';

describe('resolveTarget', () => {
  it.each([
    ['stats', { page: 'progress', subtab: 0 }],
    ['achievements', { page: 'progress', subtab: 1 }],
    ['my_vocab', { page: 'vocab', subtab: 1 }],
    ['language', { page: 'general', subtab: 0 }],
    ['about', { page: 'general', subtab: 0 }],
    ['account', { page: 'account', subtab: 0 }],
    ['quiz', { page: 'quiz', subtab: 0 }],
    ['nowhere', { page: 'pet', subtab: 0 }],
    ['toString', { page: 'pet', subtab: 0 }],
    ['', { page: 'pet', subtab: 0 }],
  ])('%s', (target, route) => {
    expect(resolveTarget(target)).toEqual(route);
  });
});

describe('analyticsTab', () => {
  it.each([
    [{ page: 'progress', subtab: 1 }, 'progress.achievements'],
    [{ page: 'vocab', subtab: 1 }, 'vocab.learning'],
    [{ page: 'vocab', subtab: 7 }, 'vocab'],
    [{ page: 'general', subtab: 0 }, 'general'],
    [{ page: 'pet', subtab: 0 }, 'pet'],
  ])('%j gives %s', (route, name) => {
    expect(analyticsTab(route)).toBe(name);
  });
});

describe('labelFor', () => {
  it('gives every page label a text and an unknown key nothing', () => {
    for (const page of [...APP_PAGES, ...SETTINGS_PAGES]) {
      expect(labelFor(en, page.labelKey)).not.toBe('');
      for (const key of page.subtabKeys) expect(labelFor(en, key)).not.toBe('');
    }
    expect(labelFor(en, 'noSuchKey')).toBe('');
    expect(labelFor(en, 'randomNameAnimals')).toBe('');
  });
});
