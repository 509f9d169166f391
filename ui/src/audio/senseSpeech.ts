// What speech synthesis says for a card. A card that teaches one sense of a word its deck also holds
// in another sense, "close (adj)", is read in that sense's sound: by the word where the engine
// already reads it so, else by a spelling it reads so. A sense without such a text stays silent
// rather than be heard as the other sense.
import { bareWord } from '../vocab/bareWord';

const SENSE_SPEECH: Readonly<Record<string, string>> = {
  'advocate (v)': 'advocate',
  'attribute (v)': 'to attribute',
  'bear (n)': 'bear',
  'close (adj)': 'close',
  'conduct (n)': 'conduct',
  'content (n)': 'content',
  'contest (n)': 'contest',
  'convict (n)': 'convict',
  'decrease (n)': 'decrease',
  'decrease (v)': 'decreese',
  'download (n)': 'download',
  'downstairs (adv)': 'down-stairs',
  'elaborate (v)': 'elaborate',
  'escort (n)': 'escort',
  'excuse (v)': 'excuze',
  'experiment (n)': 'experiment',
  'export (n)': 'export',
  'extract (n)': 'extract',
  'graduate (v)': 'gradjooate',
  'implement (n)': 'implement',
  'insert (n)': 'insert',
  'inside (adj)': 'insighed',
  'intern (v)': 'intern',
  'May (n)': 'May',
  'Miss (n)': 'Miss',
  'miss (v)': 'miss',
  'nearby (adj)': 'nearbye',
  'nearby (adv)': 'nearby',
  'overhead (adj)': 'owverhead',
  'overhead (adv)': 'overhead',
  'overnight (adj)': 'owvernight',
  'overnight (adv)': 'overnight',
  'perfect (adj)': 'perfect',
  'progress (n)': 'progress',
  'project (n)': 'project',
  'project (v)': 'projeckt',
  'recall (v)': 'recawl',
  'refuse (n)': 'reffyuce',
  'refuse (v)': 'refuse',
  'tear (v)': 'tare',
  'torment (n)': 'torment',
  'transfer (v)': 'transfur',
  'underground (adv)': 'underground',
  'update (v)': 'up-date',
  'upgrade (n)': 'upgrade',
  'upgrade (v)': 'upgrayed',
  'upset (adj)': 'upset',
  'upstairs (n)': 'upstairs',
  'worldwide (adj)': 'worldwide',
};

/** The text to speak for `word`, or null when no text is said in its sense's sound. */
export function speechText(word: string): string | null {
  if (bareWord(word) === word) return word;
  return SENSE_SPEECH[word] ?? null;
}
