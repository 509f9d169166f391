// The feature tour's steps and how it finds the element each step points at.
import type { TextKey } from '../i18n/catalogue';
import { petAnimationSet } from '../pets/registry';

export interface TourStep {
  page: string;
  anchor: string;
  titleKey: TextKey;
  bodyKey: TextKey;
  /** The part of an anchor larger than the window that the explanation must leave in sight. */
  keep?: string;
}

export function buildTourSteps(): TourStep[] {
  return [
    {
      page: 'vocab',
      anchor: 'deck-selector',
      titleKey: 'tourDeckTitle',
      bodyKey: 'tourDeckBody',
      keep: '[data-deck-level="starter"], [data-deck-level="chinese_starter"]',
    },
    { page: 'pet', anchor: 'pet-carousel', titleKey: 'tourPetTitle', bodyKey: 'tourPetBody' },
    { page: 'pet', anchor: 'pet-modes', titleKey: 'tourModesTitle', bodyKey: 'tourModesBody' },
    { page: 'quiz', anchor: 'feed-panel', titleKey: 'tourFeedTitle', bodyKey: 'tourFeedBody' },
    { page: 'stats', anchor: 'stats-cards', titleKey: 'tourStatsTitle', bodyKey: 'tourStatsBody', keep: '.stats-hero' },
  ];
}

const TOUR_MASCOTS: readonly [string, 'learning' | 'happy' | 'idle'][] = [
  ['default', 'learning'],
  ['otter', 'happy'],
  ['duck', 'idle'],
  ['otter', 'learning'],
  ['duck', 'happy'],
  ['otter', 'idle'],
];

export function tourMascotPath(index: number): string {
  const count = TOUR_MASCOTS.length;
  const [pet, clip] = TOUR_MASCOTS[((index % count) + count) % count];
  return petAnimationSet(pet)[clip];
}

/** Pages fill in after their data arrives; a step waits this long for its element before it is skipped. */
export const ANCHOR_WAIT_MS = 4000;

const nextFrame = (): Promise<void> =>
  new Promise((done) => {
    if (typeof requestAnimationFrame === 'function') requestAnimationFrame(() => done());
    else setTimeout(done, 16);
  });

/** The anchor's element, looked for at once and then once per frame until the wait runs out. */
export async function waitForElement(
  anchor: string,
  waitMs: number = ANCHOR_WAIT_MS,
  isCancelled: () => boolean = () => false,
): Promise<HTMLElement | null> {
  const deadline = performance.now() + waitMs;
  for (;;) {
    const element = document.querySelector<HTMLElement>(`[data-tour="${CSS.escape(anchor)}"]`);
    if (element) return element;
    if (isCancelled() || performance.now() >= deadline) return null;
    await nextFrame();
  }
}

export interface PreparedStep {
  index: number;
  step: TourStep;
  element: HTMLElement;
}

/** The first step from `start` in `direction` whose element shows up, after navigating to its page. */
export async function prepareStep(
  start: number,
  direction: 1 | -1,
  steps: readonly TourStep[],
  navigate: (page: string) => void,
  isCancelled: () => boolean = () => false,
  waitMs: number = ANCHOR_WAIT_MS,
): Promise<PreparedStep | null> {
  for (let index = start; index >= 0 && index < steps.length; index += direction) {
    if (isCancelled()) return null;
    navigate(steps[index].page);
    const element = await waitForElement(steps[index].anchor, waitMs, isCancelled);
    if (element) return { index, step: steps[index], element };
  }
  return null;
}
