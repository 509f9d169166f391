import { translations } from '../i18n/catalogue';
import { buildShareCaption, shareComposeUrl, sharePayloadToLink } from './shareLinks';

describe('share links', () => {
  it('builds captions from the catalogue, the badge by name or by key', () => {
    expect(buildShareCaption({ kind: 'badge', badgeKey: 'streak_3' }, 'en', translations.en)).toBe(
      "I just unlocked the 'Spark' achievement on Talmo! 🐣🔥 #Talmo #vocabulary",
    );
    expect(buildShareCaption({ kind: 'badge', badgeKey: 'no_texts' }, 'vi', translations.vi)).toContain("'no_texts'");
    expect(buildShareCaption({ kind: 'stats', streak: 12, words: 340, level: 7 }, 'en', translations.en)).toBe(
      '12-day streak · 340 words learned · level 7 on Talmo! 🐣🔥 #Talmo #vocabulary',
    );
  });

  it('asks for a link with the payload in snake case and the language', () => {
    expect(sharePayloadToLink({ kind: 'badge', badgeKey: 'master_1' }, 'vi')).toEqual({
      kind: 'badge',
      badge_key: 'master_1',
      streak: null,
      words: null,
      level: null,
      lang: 'vi',
    });
    expect(sharePayloadToLink({ kind: 'stats', streak: 3, words: 0, level: 1 }, 'en')).toEqual({
      kind: 'stats',
      badge_key: null,
      streak: 3,
      words: 0,
      level: 1,
      lang: 'en',
    });
  });

  it.each([
    ['facebook', 'https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Ftalmo.app%2Fs%2Fab_1'],
    ['x', 'https://x.com/intent/post?text=Hi%20%26%20bye%20%23Talmo&url=https%3A%2F%2Ftalmo.app%2Fs%2Fab_1'],
    ['threads', 'https://www.threads.net/intent/post?text=Hi%20%26%20bye%20%23Talmo%0Ahttps%3A%2F%2Ftalmo.app%2Fs%2Fab_1'],
  ] as const)('encodes every value of the %s share page', (network, url) => {
    expect(shareComposeUrl(network, 'Hi & bye #Talmo', 'https://talmo.app/s/ab_1')).toBe(url);
  });
});
