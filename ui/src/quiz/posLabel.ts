// Part-of-speech labels: Vietnamese names in the Vietnamese interface, the key itself in English.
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

export function posLabel(key: string, language: Language): string {
  return language === 'vi' && Object.hasOwn(POS_KEYS, key) ? POS_KEYS[key] : key;
}
