// A built-in card that teaches another sense of a word already in its deck carries that sense's part
// of speech, "close (adj)", since a deck holds a word once. What is typed, spoken or looked up is the
// word alone.
const SENSE_LABEL = /\s+\((?:n|v|adj|adv)\)$/;

export function bareWord(word: string): string {
  return word.replace(SENSE_LABEL, '');
}
