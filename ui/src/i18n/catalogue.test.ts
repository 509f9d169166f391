import { ACHIEVEMENT_META } from './achievements';
import { localize, t, translations } from './catalogue';
import { en } from './en';
import { vi } from './vi';

const placeholders = (text: string) => [...text.matchAll(/\{\{(\w+)\}\}|\{(\w+)\}/g)].map((m) => m[1] ?? m[2]).sort();

const sources = import.meta.glob<string>(['../**/*.{ts,tsx}', '!../**/*.test.{ts,tsx}'], {
  query: '?raw',
  import: 'default',
  eager: true,
});

describe('catalogue', () => {
  it('holds the same keys in the same order in both languages', () => {
    expect(Object.keys(vi)).toEqual(Object.keys(en));
  });

  it.each(Object.keys(en) as (keyof typeof en)[])('%s has a text in both languages with matching placeholders', (key) => {
    const english = en[key];
    const vietnamese = vi[key];
    if (typeof english !== 'string' || typeof vietnamese !== 'string') {
      expect(vietnamese).toHaveLength(english.length);
      return;
    }
    expect(english.trim()).not.toBe('');
    expect(vietnamese.trim()).not.toBe('');
    // English plurals carry {{s}}; Vietnamese has no plural form.
    expect(placeholders(vietnamese)).toEqual(placeholders(english).filter((name) => name !== 's'));
  });

  it('has every key that the code reads', () => {
    const used = new Set<string>();
    for (const code of Object.values(sources)) {
      for (const match of code.matchAll(/\b(?:T|texts|catalogue)\.(\w+)/g)) used.add(match[1]);
      for (const match of code.matchAll(/(?:labelKey|textKey|nameKey):\s*'(\w+)'/g)) used.add(match[1]);
    }
    expect(used.size).toBeGreaterThan(0);
    expect([...used].filter((key) => !(key in en))).toEqual([]);
  });

  it('names no element with a text of its own: screen readers and tooltips follow the language too', () => {
    const literal = /\b(?:aria-label|title|alt|placeholder)=(?:"[^"]*\p{L}[^"]*"|\{\s*'[^']*\p{L})/gu;
    const named = Object.entries(sources).flatMap(([path, code]) => [...code.matchAll(literal)].map((match) => `${path}: ${match[0]}`));
    expect(named).toEqual([]);
  });
});

describe('t', () => {
  it.each([
    ['fills every placeholder', en.wordsCount, { n: 1, s: '' }, '1 word'],
    ['drops a missing value', en.wordsCount, { n: 3 }, '3 word'],
    ['keeps a text without placeholders', en.reviewToday, { n: 3 }, 'Today'],
    ['fills a repeated name', '{{n}}/{{n}}', { n: 2 }, '2/2'],
  ])('%s', (_, text, values, expected) => {
    expect(t(text, values)).toBe(expected);
  });

  it('leaves the single-brace deck token alone', () => {
    expect(t(translations.en.deckAddBody)).toContain('{deck}');
  });
});

describe('achievement names', () => {
  it('localize picks Vietnamese for "vi" and English otherwise', () => {
    expect(localize(ACHIEVEMENT_META.streak_3.name, 'vi')).toBe('Nhen lửa');
    expect(localize(ACHIEVEMENT_META.streak_3.name, 'en')).toBe('Spark');
  });
});
