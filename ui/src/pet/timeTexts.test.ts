import { en } from '../i18n/en';
import { formatDueTimeLabel, formatPetFullMessage } from './timeTexts';

// Local times, so the rules read the same in any time zone the tests run in.
const NOW = new Date(2026, 4, 10, 9, 0).getTime();
const at = (day: number, hour: number, minute: number) => new Date(2026, 4, day, hour, minute).toISOString();

describe('formatPetFullMessage', () => {
  it.each([
    ['later today', at(10, 14, 30), false, "I'm full — see you at 14:30!"],
    ['another day', at(11, 14, 30), false, "I'm full — see you tomorrow at 14:30!"],
    ['no time, cap exhausted', null, true, "I'm full — see you tomorrow!"],
    ['no time', null, false, "I'm full — see you later!"],
  ])('%s', (_, next, cap, expected) => {
    expect(formatPetFullMessage(en, 'en', next, cap, NOW)).toBe(expected);
  });
});

describe('formatDueTimeLabel', () => {
  it.each([
    [null, 'later'],
    [at(12, 8, 5), 'tomorrow'],
    [at(10, 8, 5), '08:05'],
  ])('%s', (time, expected) => {
    expect(formatDueTimeLabel(time, en, 'en', NOW)).toBe(expected);
  });
});
