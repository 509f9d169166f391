import { describe, expect, it } from 'vitest';
import { en } from '../i18n/en';
import {
  decodeVocabBytes,
  deriveStudyStatus,
  filterVocab,
  formatNextDue,
  importErrorKey,
  importErrorText,
  importResultText,
  isXlsxFile,
  myListRowAt,
  myListRowCount,
  nextDueTier,
  pageCount,
} from './vocabRules';

const NOW = Date.parse('2026-03-01T12:00:00Z');
const HOUR = 3_600_000;

describe('vocabulary rules', () => {
  it.each([
    [{ due_date: '', mastered_at: null }, 'new'],
    [{ due_date: '2026-03-02T00:00:00Z', mastered_at: null }, 'learning'],
    [{ due_date: '2026-03-02T00:00:00Z', mastered_at: '2026-03-01T00:00:00Z' }, 'mastered'],
  ])('status of %j is %s', (card, status) => {
    expect(deriveStudyStatus(card)).toBe(status);
  });

  it('finds the query inside words and meanings in any case, ignoring surrounding spaces', () => {
    const cards = [
      { word: 'Apple', meaning: 'quả táo' },
      { word: 'pear', meaning: 'quả LÊ' },
      { word: 'plum', meaning: 'mận' },
    ];
    expect(filterVocab(cards, '  PP ').map((c) => c.word)).toEqual(['Apple']);
    expect(filterVocab(cards, 'lê').map((c) => c.word)).toEqual(['pear']);
    expect(filterVocab(cards, '   ')).toHaveLength(3);
  });

  it.each([
    [0, 1],
    [50, 1],
    [101, 3],
  ])('%d cards make %d pages', (cards, pages) => {
    expect(pageCount(cards)).toBe(pages);
  });

  it.each([
    ['words.XLSX', true],
    ['words.csv', false],
    ['words.xlsx.txt', false],
  ])('%s is an xlsx file: %s', (name, xlsx) => {
    expect(isXlsxFile(name)).toBe(xlsx);
  });

  it.each([
    ['UTF-8 with a mark', [0xef, 0xbb, 0xbf, 0x63, 0xc3, 0xa1], 'cá'],
    ['UTF-16 LE', [0xff, 0xfe, 0x63, 0x00, 0xe1, 0x00], 'cá'],
    ['UTF-16 BE', [0xfe, 0xff, 0x00, 0x63, 0x00, 0xe1], 'cá'],
    ['broken UTF-8', [0x61, 0xff], 'a\ufffd'],
  ])('decodes %s', (_, bytes, text) => {
    expect(decodeVocabBytes(new Uint8Array(bytes))).toBe(text);
  });

  it.each([
    ['CSV import is too large: 3000000 bytes', 'vocabImportFileTooLarge'],
    ['Excel import error: not a zip archive', 'vocabImportBadCsv'],
    ['CSV import error: missing column', 'vocabImportBadCsv'],
    ['database is locked', 'vocabImportFailed'],
  ])('import failure "%s" shows %s', (message, key) => {
    expect(importErrorKey(message)).toBe(key);
  });

  it.each([
    ['a binary file refused as CSV', { code: 'CsvError', message: 'CSV import error: not a text file: line 3 holds a NUL byte' }, 'This file is not a text CSV file: line 3 holds'],
    ['another CSV refusal', { code: 'CsvError', message: 'CSV import error: missing column' }, 'Invalid file format.'],
    ['the words in another kind of error', { code: 'DatabaseError', message: 'not a text file: line 3' }, 'Import failed.'],
    ['a full disk', { code: 'DiskFull', message: 'CSV import failed: database or disk is full' }, 'The disk is full, so this was not saved.'],
  ])('import failure text for %s', (_, reason, start) => {
    expect(importErrorText(reason, en)).toMatch(new RegExp(`^${start}`));
  });
});

describe('import result', () => {
  it.each([
    ['nothing left out', { added: 2, left_out: 0, left_out_rows: [] }, 'Imported words: 2'],
    ['more left out than named', { added: 0, left_out: 3, left_out_rows: [{ word: 'a', reason: 'in_deck' as const }] }, 'Imported words: 0. Left out 3: a (already in the deck), …'],
  ])('tells %s', (_, result, text) => {
    expect(importResultText(result, en)).toBe(text);
  });
});

describe('learning list', () => {
  it.each([
    ['learning, both groups', true, 3, 2, ['due', 0, 1, 'upcoming', 2]],
    ['learning, all due', true, 2, 2, ['due', 0, 1]],
    ['learning, none due', true, 2, 0, ['upcoming', 0, 1]],
    ['mastered', false, 2, 0, [0, 1]],
  ] as const)('rows of the %s list', (_, grouped, matched, due, rows) => {
    expect(myListRowCount(grouped, matched, due)).toBe(rows.length);
    expect(rows.map((__, index) => myListRowAt(grouped, due, index))).toEqual(rows);
  });

  it.each([
    ['due now', 0, false, 'Due now', 'due'],
    ['cap-blocked', 30 * HOUR, true, 'Tomorrow (daily limit reached)', 'tomorrow'],
    ['in 90 minutes', 1.5 * HOUR, false, '2 h left', 'soon'],
    ['in 20 minutes', HOUR / 3, false, '20 min left', 'soon'],
    ['in 30 hours', 30 * HOUR, false, 'Tomorrow', 'tomorrow'],
    ['in 60 hours', 60 * HOUR, false, '3 days left', 'far'],
  ])('%s', (_, offset, blocked, text, tier) => {
    expect(formatNextDue(en, NOW + offset, blocked, NOW)).toBe(text);
    expect(nextDueTier(NOW + offset, blocked, NOW)).toBe(tier);
  });
});
