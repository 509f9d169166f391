// The still pictures: icons and achievement badges built on the flat emoji set, the level badge
// frames, the flags, and the logo drawn from the default pet. Each is an SVG source; `png` gives
// the sizes the interface wants as PNG.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { ACTS, actMotion } from './actions.mjs';
import { poseSvg } from './lib/svg.mjs';
import { PETS } from './pets/index.mjs';

const require = createRequire(import.meta.url);
const EMOJI = require('@iconify-json/fluent-emoji-flat/icons.json');
const svgDoc = (size, body, viewBox = `0 0 ${size} ${size}`) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="${viewBox}">${body}</svg>\n`;

function emoji(name, x, y, size) {
  const icon = EMOJI.icons[name];
  if (!icon) throw new Error(`no emoji ${name}`);
  const w = icon.width ?? EMOJI.width;
  const h = icon.height ?? EMOJI.height;
  return `<svg x="${x}" y="${y}" width="${size}" height="${size}" viewBox="0 0 ${w} ${h}">${icon.body}</svg>`;
}

// Icon name -> the flat emoji that shows it (the same emoji the icon set falls back to).
const ICON_EMOJI = {
  achievement: 'trophy', add: 'hatching-chick', bolt: 'high-voltage', book: 'books', check: 'check-mark-button',
  'chevron-left': 'reverse-button', 'chevron-right': 'play-button', close: 'cross-mark', download: 'down-arrow',
  edit: 'pencil', facebook: 'speech-balloon', feed: 'meat-on-bone', import: 'inbox-tray', key: 'key', lock: 'locked',
  mail: 'love-letter', pause: 'pause-button', pet: 'paw-prints', plant: 'potted-plant', play: 'play-button',
  search: 'magnifying-glass-tilted-left', seed: 'chestnut', seedling: 'seedling', settings: 'gear', share: 'megaphone',
  speaker: 'speaker-high-volume', sprout: 'seedling', stats: 'bar-chart', target: 'bullseye', trash: 'wastebasket',
  tree: 'deciduous-tree', usericon: 'bust-in-silhouette', verify: 'shield', vocab: 'open-book',
};

const TIERS = {
  bronze: ['#f6c58f', '#d4894a', '#8a4b1f'],
  silver: ['#eef2f7', '#b3bdcb', '#5f6b7c'],
  gold: ['#fff0a0', '#f5bd2e', '#a06d05'],
  platinum: ['#d4f7fa', '#5fcad8', '#1f7682'],
  legendary: ['#f5d0ff', '#c26cf2', '#6d2b9c'],
};

// Achievement key -> tier, motif and the number on its ribbon.
const BADGES = {
  streak_3: ['bronze', 'fire', '3'], streak_7: ['silver', 'fire', '7'], streak_14: ['silver', 'fire', '14'],
  streak_30: ['gold', 'fire', '30'], streak_100: ['platinum', 'fire', '100'], streak_365: ['legendary', 'fire', '365'],
  master_1: ['bronze', 'chestnut', '1'], master_10: ['bronze', 'seedling', '10'], master_50: ['silver', 'potted-plant', '50'],
  master_100: ['gold', 'deciduous-tree', '100'], master_250: ['platinum', 'evergreen-tree', '250'],
  master_500: ['legendary', 'graduation-cap', '500'],
  review_50: ['bronze', 'open-book', '50'], review_250: ['silver', 'books', '250'], review_1000: ['gold', 'high-voltage', '1000'],
  level_5: ['bronze', 'hatching-chick', 'Lv 5'], level_10: ['silver', 'baby-chick', 'Lv 10'], level_20: ['gold', 'crown', 'Lv 20'],
  feed_100: ['silver', 'shallow-pan-of-food', '100'],
  custom_word_1: ['bronze', 'memo', '1'], custom_word_50: ['silver', 'card-file-box', '50'],
  perfect_1: ['silver', 'bullseye', null], perfect_10: ['gold', 'brain', '×10'],
  import_csv: ['bronze', 'inbox-tray', null], deck_complete: ['gold', 'trophy', null],
  early_bird: ['silver', 'sunrise', null], night_owl: ['silver', 'owl', null],
  weekend_warrior: ['silver', 'crossed-swords', null], comeback: ['gold', 'boomerang', null],
};

function badge([tier, motif, label]) {
  const [light, mid, dark] = TIERS[tier];
  const ribbon = label === null ? '' : [
    `<rect x="${112 - 22 - label.length * 7}" y="160" width="${44 + label.length * 14}" height="38" rx="19" fill="${dark}" stroke="#ffffff" stroke-width="4"/>`,
    `<text x="112" y="187" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="24" fill="#ffffff">${label}</text>`,
  ].join('');
  return svgDoc(224, [
    `<defs><linearGradient id="rim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${light}"/><stop offset="1" stop-color="${mid}"/></linearGradient>`,
    '<radialGradient id="face" cx="0.5" cy="0.4" r="0.6"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#fdf6e8"/></radialGradient></defs>',
    `<circle cx="112" cy="108" r="100" fill="url(#rim)" stroke="${dark}" stroke-width="6"/>`,
    `<circle cx="112" cy="108" r="80" fill="url(#face)" stroke="${dark}" stroke-opacity="0.35" stroke-width="4"/>`,
    '<path d="M52 70 A70 70 0 0 1 106 36" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="8" stroke-linecap="round"/>',
    emoji(motif, 56, label === null ? 52 : 44, 112),
    ribbon,
  ].join(''));
}

const WARM = '<linearGradient id="warm" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fdba74"/><stop offset="1" stop-color="#ea580c"/></linearGradient>';

// Level badge frames: a warm shape with a light rim; the interface writes the level over it.
const FRAME_SHAPES = {
  'level-hex': 'M48 5 L86 27 L86 69 L48 91 L10 69 L10 27 Z',
  'level-round': 'M48 6 A42 42 0 1 1 47.9 6 Z',
  'level-shield': 'M48 6 L84 18 L84 46 C84 70 68 84 48 92 C28 84 12 70 12 46 L12 18 Z',
};

function levelFrame(shape) {
  return svgDoc(96, [
    `<defs>${WARM}</defs>`,
    `<path d="${shape}" fill="url(#warm)" stroke="#9a3412" stroke-width="4" stroke-linejoin="round"/>`,
    `<path d="${shape}" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3" stroke-linejoin="round" transform="translate(48 48) scale(0.8) translate(-48 -48)"/>`,
    '<path d="M30 26 Q40 18 52 18" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="5" stroke-linecap="round"/>',
  ].join(''));
}

function chickPose() {
  const pet = PETS.default;
  const act = ACTS.hi(pet, 24);
  return poseSvg(pet.build(act.slots), actMotion(act), 0);
}

/** The default pet on its own, transparent, waving. */
const logoBird = () => svgDoc(512, chickPose());

/** The program's mark: the chick on a warm rounded square. */
function logo() {
  return svgDoc(512, [
    `<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffedd5"/><stop offset="1" stop-color="#fdba74"/></linearGradient></defs>`,
    '<rect x="16" y="16" width="480" height="480" rx="112" fill="url(#bg)" stroke="#c2410c" stroke-width="10"/>',
    `<g transform="translate(256 270) scale(0.86) translate(-256 -276)">${chickPose()}</g>`,
  ].join(''));
}

function flag(file) {
  return readFileSync(require.resolve(`flag-icons/flags/4x3/${file}`), 'utf8');
}

/** Every picture: its source file under art/svg/ and where its PNGs go, by pixel width. */
export function pictures() {
  const list = [];
  for (const [name, motif] of Object.entries(ICON_EMOJI)) {
    list.push({ source: `icons/${name}.svg`, svg: svgDoc(64, emoji(motif, 0, 0, 64)), png: { [`icons/${name}.png`]: 64 } });
  }
  for (const [key, spec] of Object.entries(BADGES)) {
    list.push({ source: `badges/${key}.svg`, svg: badge(spec), png: { [`badges/${key}.png`]: 224 } });
  }
  for (const [name, shape] of Object.entries(FRAME_SHAPES)) {
    list.push({ source: `badge/${name}.svg`, svg: levelFrame(shape), png: { [`badge/${name}.png`]: 96, [`badge/${name}@2x.png`]: 192 } });
  }
  list.push({ source: 'logo.svg', svg: logo(), png: { 'logo.png': 512 } });
  list.push({ source: 'logo-bird.svg', svg: logoBird(), png: { 'logo-bird.png': 512 } });
  list.push({ source: 'flags/en.svg', svg: flag('gb.svg'), copy: 'flags/en.svg' });
  list.push({ source: 'flags/zh.svg', svg: flag('cn.svg'), copy: 'flags/zh.svg' });
  return list;
}

export const BADGE_KEYS = Object.keys(BADGES);
export const ICON_NAMES = Object.keys(ICON_EMOJI);
export { logo };
