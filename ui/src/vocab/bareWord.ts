// A built-in card that teaches another sense of a word already in its deck carries that sense's part
// of speech, "close (adj)", since a deck holds a word once. What is typed, spoken or looked up is the
// word alone.
const SENSE_LABEL = /\s+\((?:n|v|adj|adv)\)$/;
const LABELS: Readonly<Record<string, string>> = { noun: 'n', verb: 'v', adjective: 'adj', adverb: 'adv' };

export function bareWord(word: string): string {
  return word.replace(SENSE_LABEL, '');
}

/** `word` labelled with the sense of part of speech `pos` ("tear (v)"), or null for no such label. */
export function withSenseLabel(word: string, pos: string | null | undefined): string | null {
  const label = pos ? LABELS[pos] : undefined;
  return label ? `${word} (${label})` : null;
}
