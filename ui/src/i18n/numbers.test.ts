import { formatNumber } from './numbers';

describe('formatNumber', () => {
  it.each([
    [64604, 'vi', '64.604'],
    [64604, 'en', '64,604'],
    [7388, 'vi', '7.388'],
    [1234567, 'vi', '1.234.567'],
    [1234567, 'en', '1,234,567'],
    [999, 'vi', '999'],
    [1000, 'en', '1,000'],
    [0, 'vi', '0'],
    [-2500, 'vi', '-2.500'],
    [12.5, 'vi', '12,5'],
    [12.5, 'en', '12.5'],
    [1234.567, 'vi', '1.234,57'],
    [64604, 'fr', '64.604'],
  ])('%d in "%s" is %s', (value, language, expected) => {
    expect(formatNumber(value, language)).toBe(expected);
  });
});
