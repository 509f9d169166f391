// What speech synthesis says for a card, and the name its recording is asked by. A card that teaches
// one sense of a word whose other sense sounds otherwise, "close (adj)", is read in that sense's
// sound: by the word where the engine already reads it so, else by a spelling it reads so. A sense
// alone in its deck goes by its word ("tear", the verb, in B1), and its part of speech names the
// sense. A sense without such a text stays silent rather than be heard as the other sense.
import { bareWord, withSenseLabel } from '../vocab/bareWord';

/** The fields of a card that name its sense. */
export interface SpokenCard {
  word: string;
  pos?: string | null;
}

const SENSE_SPEECH: Readonly<Record<string, string>> = {
  'advocate (v)': 'advocate',
  'attribute (v)': 'to attribute',
  'award (v)': 'award',
  'bear (n)': 'bear',
  'bill (v)': 'bill',
  'book (v)': 'book',
  'call (v)': 'call',
  'check (v)': 'check',
  'close (adj)': 'close',
  'conduct (n)': 'conduct',
  'content (n)': 'content',
  'contest (n)': 'contest',
  'control (v)': 'control',
  'counter (v)': 'counter',
  'convict (n)': 'convict',
  'cover (v)': 'cover',
  'deal (v)': 'deal',
  'decrease (n)': 'decrease',
  'decrease (v)': 'decreese',
  'design (v)': 'design',
  'download (n)': 'download',
  'downstairs (adv)': 'down-stairs',
  'drive (v)': 'drive',
  'elaborate (v)': 'elaborate',
  'email (v)': 'email',
  'end (v)': 'end',
  'escort (n)': 'escort',
  'excuse (v)': 'excuze',
  'experience (v)': 'experience',
  'experiment (n)': 'experiment',
  'export (n)': 'export',
  'extract (n)': 'extract',
  'fix (v)': 'fix',
  'form (v)': 'form',
  'graduate (v)': 'gradjooate',
  'hold (v)': 'hold',
  'hope (v)': 'hope',
  'implement (n)': 'implement',
  'insert (n)': 'insert',
  'inside (adj)': 'insighed',
  'intern (v)': 'intern',
  'interview (v)': 'interview',
  'market (v)': 'market',
  'May (n)': 'May',
  'mention (v)': 'mention',
  'Miss (n)': 'Miss',
  'miss (v)': 'miss',
  'move (v)': 'move',
  'name (v)': 'name',
  'nearby (adj)': 'nearbye',
  'nearby (adv)': 'nearby',
  'need (v)': 'need',
  'order (v)': 'order',
  'outside (adj)': "ou'tside",
  'overhead (adj)': 'owverhead',
  'overhead (adv)': 'overhead',
  'overnight (adj)': 'owvernight',
  'overnight (adv)': 'overnight',
  'park (v)': 'park',
  'perfect (adj)': 'perfect',
  'plan (v)': 'plan',
  'post (v)': 'post',
  'progress (n)': 'progress',
  'project (n)': 'project',
  'project (v)': 'projeckt',
  'promise (v)': 'promise',
  'recall (v)': 'recawl',
  'refuse (n)': 'reffyuce',
  'refuse (v)': 'refuse',
  'release (v)': 'release',
  'report (v)': 'report',
  'search (v)': 'search',
  'shop (v)': 'shop',
  'sign (v)': 'sign',
  'support (v)': 'support',
  'tear (v)': 'tare',
  'telephone (v)': 'telephone',
  'torment (n)': 'torment',
  'tour (v)': 'tour',
  'train (v)': 'train',
  'transfer (v)': 'transfur',
  'try (v)': 'try',
  'type (v)': 'type',
  'underground (adv)': 'underground',
  'underline (n)': "u'nderline",
  'update (v)': 'up-date',
  'upgrade (n)': 'upgrade',
  'upgrade (v)': 'upgrayed',
  'upset (adj)': 'upset',
  'upstairs (n)': 'upstairs',
  'worldwide (adj)': 'worldwide',
  'worry (v)': 'worry',
};

/** The sense `card` teaches as a label names it ("tear (v)"), or its word where no sense is told. */
export function senseName({ word, pos }: SpokenCard): string {
  if (bareWord(word) !== word) return word;
  const sense = withSenseLabel(word, pos);
  return sense !== null && SENSE_SPEECH[sense] !== undefined ? sense : word;
}

/** The text to speak for `card`, or null when no text is said in its sense's sound. */
export function speechText(card: SpokenCard): string | null {
  const sense = senseName(card);
  if (bareWord(sense) === sense) return sense;
  return SENSE_SPEECH[sense] ?? null;
}
