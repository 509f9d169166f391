// The pet dashboard's numbers: bar fill, hunger colour and the preview's size.

export const PETSIZE_EMIT_DEBOUNCE_MS = 150;
export const SIZE_MIN = 80;
export const SIZE_MAX = 150;
export const PREVIEW_MIN = 100;
export const PREVIEW_MAX = 160;

export const PET_SIZE_OPTIONS = [
  { size: 80, labelKey: 'dashboardSizeSmall' },
  { size: 120, labelKey: 'dashboardSizeMedium' },
  { size: 150, labelKey: 'dashboardSizeLarge' },
] as const;

/** Filled share of a bar in percent, 0..100; 0 when the maximum is not above 0. */
export function fillShare(value: number, max: number): number {
  if (!(max > 0)) return 0;
  return Math.min(100, Math.max(0, (value / max) * 100));
}

export type HungerStyle = 'success' | 'warn' | 'danger';

export function hungerStyle(share: number): HungerStyle {
  if (share >= 70) return 'success';
  if (share >= 40) return 'warn';
  return 'danger';
}

export function previewDisplaySize(petSize: number): number {
  return Math.round(PREVIEW_MIN + ((petSize - SIZE_MIN) / (SIZE_MAX - SIZE_MIN)) * (PREVIEW_MAX - PREVIEW_MIN));
}

/** Index after a move of `step` through `count` entries, wrapping round at both ends. */
export function wrapIndex(index: number, step: number, count: number): number {
  return (((index + step) % count) + count) % count;
}
