// The icon set: each icon's picture, or its emoji when the picture is missing.

export interface IconEntry {
  emoji: string;
  /** Names the emoji for screen readers. */
  label: string;
  /** false: the icon has no picture and always shows its emoji. */
  picture: boolean;
}

const icon = (emoji: string, label: string, picture = true): IconEntry => ({ emoji, label, picture });

export const ICON_MANIFEST: Readonly<Record<string, IconEntry>> = {
  add: icon('🐣', 'hatching chick'),
  bolt: icon('⚡', 'lightning'),
  book: icon('📚', 'books'),
  check: icon('✅', 'check mark'),
  'chevron-left': icon('◀️', 'left arrow'),
  'chevron-right': icon('▶️', 'right arrow'),
  close: icon('❌', 'cross'),
  download: icon('⬇️', 'down arrow'),
  edit: icon('✏️', 'pencil'),
  facebook: icon('💬', 'speech bubble'),
  feed: icon('🍖', 'meat on bone'),
  flame: icon('🔥', 'fire', false),
  import: icon('📥', 'inbox tray'),
  key: icon('🔑', 'key'),
  lock: icon('🔒', 'lock'),
  mail: icon('💌', 'love letter'),
  pause: icon('⏸️', 'pause'),
  pet: icon('🐾', 'paw prints'),
  play: icon('▶️', 'play'),
  search: icon('🔍', 'magnifying glass'),
  seedling: icon('🌱', 'seedling'),
  settings: icon('⚙️', 'gear'),
  speaker: icon('🔊', 'speaker'),
  stats: icon('📊', 'bar chart'),
  target: icon('🎯', 'target'),
  trash: icon('🗑️', 'wastebasket'),
  usericon: icon('👤', 'person'),
  verify: icon('🛡️', 'shield'),
  vocab: icon('📖', 'open book'),
  achievement: icon('🏆', 'trophy'),
  share: icon('📣', 'megaphone'),
  seed: icon('🌰', 'chestnut'),
  sprout: icon('🌱', 'sprout'),
  plant: icon('🪴', 'potted plant'),
  tree: icon('🌳', 'tree'),
};

export const UNKNOWN_ICON_EMOJI = '▫️';

export function iconPngPath(name: string): string {
  return `/image/icons/${name}.png`;
}
