// Part-of-speech labels: Vietnamese names in the Vietnamese interface, the key itself in English.
// A card teaching several parts of speech lists them joined by commas ("noun, verb").
import type { Language } from '../stores/settingsStore';

export const POS_KEYS: Readonly<Record<string, string>> = {
  noun: 'danh từ',
  verb: 'động từ',
  adjective: 'tính từ',
  adverb: 'trạng từ',
  pronoun: 'đại từ',
  preposition: 'giới từ',
  conjunction: 'liên từ',
  determiner: 'hạn định từ',
  number: 'số từ',
  exclamation: 'thán từ',
  'modal verb': 'động từ khiếm khuyết',
  'auxiliary verb': 'trợ động từ',
  'linking verb': 'động từ liên kết',
  'ordinal number': 'số thứ tự',
  'indefinite article': 'mạo từ không xác định',
  'definite article': 'mạo từ xác định',
  'infinitive marker': 'to (nguyên thể)',
};

// Names some lists use for a part of speech the form offers under another key.
const POS_ALIASES: Readonly<Record<string, string>> = { interjection: 'exclamation' };

function onePosLabel(key: string): string {
  const known = Object.hasOwn(POS_ALIASES, key) ? POS_ALIASES[key] : key;
  return Object.hasOwn(POS_KEYS, known) ? POS_KEYS[known] : key;
}

export function posLabel(key: string, language: Language): string {
  if (language !== 'vi') return key;
  return key
    .split(',')
    .map((part) => onePosLabel(part.trim()))
    .join(', ');
}
