// Pure rules of the vocabulary screens: study status, search, paging, file kinds, due texts, list rows.
import { t, type Catalogue } from '../i18n/catalogue';
import { errorText, type ErrorTextRule } from '../ipc/errorText';
import { parseIpcError } from '../ipc/ipcError';
import type { ImportResult, MyVocabCard, VocabCard } from '../ipc/records';

export const PAGE_SIZE = 50;
/** Every file import goes into this deck; the add form uses it when there is no custom deck. */
export const IMPORT_DECK_ID = 6;
export const IMPORT_ACCEPT = '.xlsx,.csv';
/** The back end refuses larger files; the page refuses them before reading them. */
export const MAX_IMPORT_BYTES = 2_097_152;
export const TEMPLATE_FILE_NAME = 'talmo-vocab-template.xlsx';
export const MIN_REPORTED_QUERY = 2;

const DAY_MS = 86_400_000;
const MINUTE_MS = 60_000;

export type StudyStatus = 'new' | 'learning' | 'mastered';

export function deriveStudyStatus(card: Pick<VocabCard, 'due_date' | 'mastered_at'>): StudyStatus {
  if (card.due_date === '') return 'new';
  return card.mastered_at ? 'mastered' : 'learning';
}

export function daysUntil(time: string, now: number): number {
  return Math.ceil((Date.parse(time) - now) / DAY_MS);
}

export function filterVocab<C extends { word: string; meaning: string }>(cards: readonly C[], query: string): C[] {
  const q = query.trim().toLowerCase();
  if (!q) return [...cards];
  return cards.filter((card) => card.word.toLowerCase().includes(q) || card.meaning.toLowerCase().includes(q));
}

export function pageCount(cards: number): number {
  return Math.max(1, Math.ceil(cards / PAGE_SIZE));
}

export function isXlsxFile(name: string): boolean {
  return name.toLowerCase().endsWith('.xlsx');
}

export function decodeVocabBytes(bytes: Uint8Array): string {
  let encoding = 'utf-8';
  if (bytes[0] === 0xff && bytes[1] === 0xfe) encoding = 'utf-16le';
  else if (bytes[0] === 0xfe && bytes[1] === 0xff) encoding = 'utf-16be';
  return new TextDecoder(encoding).decode(bytes);
}

export async function readVocabFileText(file: Blob): Promise<string> {
  return decodeVocabBytes(new Uint8Array(await file.arrayBuffer()));
}

/** Whether a fresh list differs from the shown one in anything the table draws from. */
export function vocabListChanged(shown: readonly VocabCard[], fresh: readonly VocabCard[]): boolean {
  if (shown.length !== fresh.length) return true;
  return shown.some((card, i) => card.id !== fresh[i].id || card.due_date !== fresh[i].due_date || card.reps !== fresh[i].reps);
}

export type ImportErrorKey = 'vocabImportFileTooLarge' | 'vocabImportBadCsv' | 'vocabImportFailed';

export function importErrorKey(message: string): ImportErrorKey {
  const text = message.toLowerCase();
  if (text.includes('too large')) return 'vocabImportFileTooLarge';
  if (['csv', 'excel', 'xlsx', 'parse'].some((word) => text.includes(word))) return 'vocabImportBadCsv';
  return 'vocabImportFailed';
}

// The back end names the first line that does not read as text.
const NOT_TEXT = /not a text file: line (\d+)/;

/** What an import failure shows: why a file that is not text was refused, else the kind of failure. */
export function importErrorText(reason: unknown, T: Catalogue): string {
  const { code, message } = parseIpcError(reason);
  const notText = code === 'CsvError' ? NOT_TEXT.exec(message) : null;
  if (notText) return t(T.vocabImportNotText, { n: Number(notText[1]) });
  return errorText(reason, T, [], importErrorKey(message));
}

/** What an import tells: how many words it added, and which it left out and why. */
export function importResultText(result: ImportResult, T: Catalogue): string {
  const added = t(T.vocabImportedMsg, { n: result.added });
  if (result.left_out === 0) return added;
  const named = result.left_out_rows.map(({ word, reason }) =>
    t(T.vocabImportLeftOutWord, { word, reason: reason === 'in_deck' ? T.vocabImportInDeck : T.vocabImportRepeated }),
  );
  if (result.left_out > named.length) named.push('…');
  return `${added}. ${t(T.vocabImportLeftOut, { n: result.left_out, words: named.join(', ') })}`;
}

/** Adding or editing a word into one its deck holds already: the back end's own code, for both. */
export const WORD_SAVE_ERRORS: readonly ErrorTextRule[] = [{ code: 'DuplicateWord', textKey: 'vocabDuplicateError' }];

/** A row of the learner's list: the heading of the due or of the upcoming cards, or a card's position. */
export type MyListRow = 'due' | 'upcoming' | number;

/** Rows of a list of `matched` cards whose first `due` are due: the learning list (`grouped`) heads each group. */
export function myListRowCount(grouped: boolean, matched: number, due: number): number {
  if (!grouped) return matched;
  return matched + (due > 0 ? 1 : 0) + (matched > due ? 1 : 0);
}

export function myListRowAt(grouped: boolean, due: number, index: number): MyListRow {
  if (!grouped) return index;
  let rest = index;
  if (due > 0) {
    if (rest === 0) return 'due';
    if (rest <= due) return rest - 1;
    rest -= due + 1;
  }
  return rest === 0 ? 'upcoming' : due + rest - 1;
}

/** The row of the card at position `index`: the inverse of myListRowAt. */
export function myListRowOfCard(grouped: boolean, due: number, matched: number, index: number): number {
  if (!grouped) return index;
  return index + (due > 0 ? 1 : 0) + (index >= due && matched > due ? 1 : 0);
}

export function isCapBlocked(card: Pick<MyVocabCard, 'state' | 'learning_step'>, newToday: number, cap: number): boolean {
  return card.state === 0 && card.learning_step === 0 && newToday >= cap;
}

export const plural = (n: number) => (n === 1 ? '' : 's');

export const wordsCount = (T: Catalogue, n: number) => t(T.wordsCount, { n, s: plural(n) });

export function formatNextDue(T: Catalogue, dueMs: number, capBlocked: boolean, now: number): string {
  const d = dueMs - now;
  if (d <= 0) return T.myVocabDueNow;
  if (capBlocked) return T.myVocabCapReached;
  const minutes = Math.round(d / MINUTE_MS);
  if (minutes < 60) return t(T.myVocabMinutesLeft, { n: minutes, s: plural(minutes) });
  const hours = Math.round(minutes / 60);
  if (hours < 24) return t(T.myVocabHoursLeft, { n: hours, s: plural(hours) });
  const days = Math.round(hours / 24);
  if (days === 1) return T.myVocabTomorrow;
  return t(T.myVocabDaysLeft, { n: days, s: plural(days) });
}

export type DueTier = 'due' | 'tomorrow' | 'soon' | 'far';

export function nextDueTier(dueMs: number, capBlocked: boolean, now: number): DueTier {
  const d = dueMs - now;
  if (d <= 0) return 'due';
  if (capBlocked) return 'tomorrow';
  if (d < DAY_MS) return 'soon';
  if (d < 2 * DAY_MS) return 'tomorrow';
  return 'far';
}
