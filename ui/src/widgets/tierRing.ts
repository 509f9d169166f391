// The ring round an achievement badge, by the achievement's tier.
export const TIER_RING: Readonly<Record<string, string>> = {
  bronze: '0 0 0 2px rgb(245 158 11 / 0.4)',
  silver: '0 0 0 2px rgb(100 116 139 / 0.5)',
  gold: '0 0 0 2px rgb(234 179 8 / 0.6)',
  platinum: '0 0 0 2px rgb(6 182 212 / 0.7)',
  legendary: '0 0 0 2px rgb(217 70 239 / 0.7), 0 0 18px rgb(217 70 239 / 0.7)',
  special: '0 0 0 2px rgb(236 72 153 / 0.6)',
};
