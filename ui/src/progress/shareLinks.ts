// What a share carries: the caption, the link request, and each network's share page.
import { t, type Catalogue } from '../i18n/catalogue';
import type { ShareLinkPayload } from '../ipc/records';
import type { Language } from '../stores/settingsStore';
import { badgeName } from './progressRules';

export type SharePayload =
  | { kind: 'badge'; badgeKey: string }
  | { kind: 'stats'; streak: number; words: number; level: number };

export type NetworkId = 'facebook' | 'x' | 'threads';

export interface Network {
  id: NetworkId;
  label: string;
  /** One SVG path in a 24 x 24 view box. */
  glyph: string;
}

/** Each network's own web host. */
export const NETWORK_HOSTS: Readonly<Record<NetworkId, string>> = {
  facebook: 'https://www.facebook.com',
  x: 'https://x.com',
  threads: 'https://www.threads.net',
};

/** The web site's host name, shown in the card's footer. */
export const SHARE_SITE_HOST = 'talmo.app';

export const NETWORKS: readonly Network[] = [
  {
    id: 'facebook',
    label: 'Facebook',
    glyph: 'M14 8h3V4h-3c-2.8 0-5 2.2-5 5v2H7v4h2v9h4v-9h3l1-4h-4V9c0-.6.4-1 1-1z',
  },
  { id: 'x', label: 'X', glyph: 'M3 3h5l13 18h-5zM19 3h2l-7 8-1-1.5zM3 21l7.5-8.5 1 1.5L5 21z' },
  {
    id: 'threads',
    label: 'Threads',
    glyph:
      'M12 2a10 10 0 1 0 6 18l-1.2-1.6A8 8 0 1 1 20 12v1a2 2 0 0 1-4 0V8h-2v.5A4.5 4.5 0 1 0 15 16a4 4 0 0 0 7-3v-1A10 10 0 0 0 12 2zm0 12.5a2.5 2.5 0 1 1 0-5 2.5 2.5 0 0 1 0 5z',
  },
];

export function buildShareCaption(payload: SharePayload, language: Language, texts: Catalogue): string {
  if (payload.kind === 'badge') return t(texts.shareCaptionBadge, { name: badgeName(payload.badgeKey, language) });
  return t(texts.shareCaptionStats, { streak: payload.streak, words: payload.words, level: payload.level });
}

export function sharePayloadToLink(payload: SharePayload, language: Language): ShareLinkPayload {
  if (payload.kind === 'badge') {
    return { kind: 'badge', badge_key: payload.badgeKey, streak: null, words: null, level: null, lang: language };
  }
  return {
    kind: 'stats',
    badge_key: null,
    streak: payload.streak,
    words: payload.words,
    level: payload.level,
    lang: language,
  };
}

export function shareComposeUrl(network: NetworkId, caption: string, link: string): string {
  const host = NETWORK_HOSTS[network];
  const encode = encodeURIComponent;
  switch (network) {
    case 'facebook':
      return `${host}/sharer/sharer.php?u=${encode(link)}`;
    case 'x':
      return `${host}/intent/post?text=${encode(caption)}&url=${encode(link)}`;
    case 'threads':
      return `${host}/intent/post?text=${encode(`${caption}\n${link}`)}`;
  }
}
