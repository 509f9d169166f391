// How an answer is judged and graded, shared by the batch quiz and the word pop-up.
import { Rating } from '../ipc/records';

export type ResultStatus = 'clean' | 'hinted' | 'revealed';

export const MAX_DRILL_ROUNDS = 3;
export const MCQ_EASY_LIMIT_MS = 3000;

export interface TypingRecord {
  usedHint: boolean;
  skipped: boolean;
  wrongAttempts: number;
}

export interface McqRecord {
  wrongCount: number;
  correctOnFirst: boolean;
  elapsedMs: number;
  skippedMcq: boolean;
}

export const DEFAULT_TYPING: TypingRecord = { usedHint: false, skipped: false, wrongAttempts: 0 };

export function classifyResult({ wrongAttempts, usedHint }: { wrongAttempts: number; usedHint: boolean }): ResultStatus {
  if (wrongAttempts >= 2) return 'revealed';
  if (wrongAttempts >= 1 || usedHint) return 'hinted';
  return 'clean';
}

export const isCleanPass = (status: ResultStatus) => status === 'clean';

export function shouldRequeue(status: ResultStatus, drillRounds: number): boolean {
  return !isCleanPass(status) && drillRounds < MAX_DRILL_ROUNDS;
}

/** The grade of a batch-quiz card from its typing and multiple-choice answers. */
export function computeRating(typing: TypingRecord, mcq: McqRecord): Rating {
  if (typing.skipped) return Rating.Hard;
  if (typing.wrongAttempts >= 2) return Rating.Again;
  if (typing.usedHint || typing.wrongAttempts === 1 || mcq.wrongCount >= 2) return Rating.Hard;
  if (mcq.skippedMcq) return Rating.Good;
  if (mcq.correctOnFirst && mcq.elapsedMs < MCQ_EASY_LIMIT_MS) return Rating.Easy;
  return Rating.Good;
}

/** The grade of a word pop-up's multiple-choice answer; the pop-up never grades Easy. */
export function rateSelection(wrongCount: number, elapsedMs: number, hasDistractors: boolean): Rating {
  if (!hasDistractors) return Rating.Good;
  if (wrongCount >= 2) return Rating.Again;
  if (wrongCount >= 1 || elapsedMs >= MCQ_EASY_LIMIT_MS) return Rating.Hard;
  return Rating.Good;
}

/** Typed answers match the word ignoring case and surrounding space. */
export function isTypedAnswerRight(input: string, word: string): boolean {
  return input.trim().toLowerCase() === word.trim().toLowerCase();
}

/** The options of a card: distinct distractor meanings other than its own, at most three, plus its own, shuffled. */
export function buildOptions(meaning: string, distractors: readonly string[], random: () => number): string[] {
  const others = [...new Set(distractors)].filter((item) => item !== meaning).slice(0, 3);
  if (others.length === 0) return [meaning];
  return shuffle([...others, meaning], random);
}

export function shuffle<T>(items: readonly T[], random: () => number): T[] {
  const out = [...items];
  for (let i = out.length - 1; i > 0; i -= 1) {
    const j = Math.floor(random() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}
