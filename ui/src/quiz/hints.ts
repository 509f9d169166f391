// Letter hints of a typed answer: which letters of the word are shown.

/** The characters of the trimmed word, by code point. */
export function letters(word: string): string[] {
  return [...word.trim()];
}

/** Positions that a hint may reveal: every non-space character. */
export function hintablePositions(word: string): number[] {
  return letters(word).flatMap((char, index) => (char === ' ' ? [] : [index]));
}

export function hiddenPositions(word: string, revealed: ReadonlySet<number>): number[] {
  return hintablePositions(word).filter((index) => !revealed.has(index));
}

/** The first hint shows half the hidden letters (rounded up, at least one); later ones show the rest. */
export function revealHint(word: string, revealed: ReadonlySet<number>, random: () => number): Set<number> {
  const hidden = hiddenPositions(word, revealed);
  const count = revealed.size === 0 ? Math.max(1, Math.ceil(hidden.length / 2)) : hidden.length;
  return revealRandom(hidden, revealed, count, random);
}

/** Shows one more hidden letter at random. */
export function revealOne(word: string, revealed: ReadonlySet<number>, random: () => number): Set<number> {
  return revealRandom(hiddenPositions(word, revealed), revealed, 1, random);
}

function revealRandom(hidden: number[], revealed: ReadonlySet<number>, count: number, random: () => number): Set<number> {
  const pool = [...hidden];
  const next = new Set(revealed);
  for (let i = 0; i < count && pool.length > 0; i += 1) {
    next.add(pool.splice(Math.floor(random() * pool.length), 1)[0]);
  }
  return next;
}

/** The word with "_" for hidden letters; spaces stay spaces. */
export function maskWord(word: string, revealed: ReadonlySet<number>, separator: string): string {
  return letters(word)
    .map((char, index) => (char === ' ' || revealed.has(index) ? char : '_'))
    .join(separator);
}
