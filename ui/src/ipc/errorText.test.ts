import { translations } from '../i18n/catalogue';
import { errorText, type ErrorTextRule } from './errorText';

const rules: ErrorTextRule[] = [
  { code: 'CsvTooLarge', textKey: 'vocabImportFileTooLarge' },
  { code: 'Auth', messageIncludes: 'device_busy_retry', textKey: 'authErrDeviceBusy' },
  { messageIncludes: 'UNIQUE constraint', textKey: 'vocabDuplicateError' },
];

describe('errorText', () => {
  it.each([
    ['a matching code', { code: 'CsvTooLarge', message: 'too big' }, 'vocabImportFileTooLarge'],
    ['a code with the words of its message', { code: 'Auth', message: 'device_busy_retry' }, 'authErrDeviceBusy'],
    ['the right code with other words', { code: 'Auth', message: 'network' }, 'vocabImportFailed'],
    ['words in a plain rejection text', 'UNIQUE constraint failed: vocab_cards.word', 'vocabDuplicateError'],
    ['nothing that matches', new Error('boom'), 'vocabImportFailed'],
    ['a full disk, before any rule', { code: 'DiskFull', message: 'UNIQUE constraint' }, 'diskFull'],
  ] as const)('shows the text for %s', (_, reason, key) => {
    expect(errorText(reason, translations.en, rules, 'vocabImportFailed')).toBe(translations.en[key]);
  });
});
