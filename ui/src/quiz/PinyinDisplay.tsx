// Pinyin coloured by tone, syllable by syllable.
export const TONE_COLOR: Readonly<Record<number, string>> = {
  1: '#d92b2b',
  2: '#e08a00',
  3: '#1a8a2e',
  4: '#5b3fd9',
  5: '#9ca3af',
};

export interface PinyinDisplayProps {
  pinyin: string | null;
  tone_marks: string | null;
  className?: string;
}

/** Each syllable with its tone's colour; a tone count that does not match shows the pinyin plain. */
export function PinyinDisplay({ pinyin, tone_marks, className = '' }: PinyinDisplayProps) {
  if (!pinyin) return null;
  const syllables = pinyin.split(' ');
  const tones = (tone_marks ?? '').split(' ');
  if (syllables.length !== tones.length) return <span className={`pinyin ${className}`.trim()}>{pinyin}</span>;
  return (
    <span className={`pinyin ${className}`.trim()}>
      {syllables.map((syllable, index) => (
        <span key={index} style={{ color: TONE_COLOR[Number(tones[index])] ?? TONE_COLOR[5] }}>
          {index > 0 ? ' ' : ''}
          {syllable}
        </span>
      ))}
    </span>
  );
}
