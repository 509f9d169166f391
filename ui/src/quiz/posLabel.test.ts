import { describe, expect, it } from 'vitest';
import { posLabel } from './posLabel';

describe('posLabel', () => {
  it.each([
    ['noun', 'vi', 'danh từ'],
    ['noun, verb', 'vi', 'danh từ, động từ'],
    ['modal verb,noun', 'vi', 'động từ khiếm khuyết, danh từ'],
    ['adjective, interjection', 'vi', 'tính từ, thán từ'],
    ['noun, phrasal verb', 'vi', 'danh từ, phrasal verb'],
    ['noun, verb', 'en', 'noun, verb'],
  ] as const)('%s in %s reads %s', (key, language, label) => {
    expect(posLabel(key, language)).toBe(label);
  });
});
