// Tells the shell what the overlay draws, on every tick of the overlay's clock (where clip frames
// and steps land) and on every change of the page between them, so that without a compositor the
// desktop stays visible around the pet, its bubbles and dialogs and takes the clicks there. The first answer says whether the shell shapes
// the overlay at all; with a compositor it does not, and the page stops measuring. A compositor
// that starts or stops makes it measure and tell again. One request at a time: the latest shape
// follows when it answers. X shapes are rectangles: while shaped, the page draws the boxes square
// (SHAPED_CLASS on the root element), so a box's rectangle is exactly what it draws.
import { useEffect } from 'react';
import { listenUntilStopped } from '../events/bridge';
import { setOverlayShape } from '../ipc/commands';
import { onFrameTickEnd } from '../pet/frameClock';
import { shownFrame } from '../widgets/clipFrames';
import { flatRects, inward, opaqueRects, placeRects } from './overlayShape';
import { useOverlayViewStore } from './useOverlayView';
import type { ViewRect } from './viewRect';

/** Clips, traced by their pixels. */
const CLIPS = 'canvas.pet-lottie__clip';
/**
 * What is drawn as a box: the hunger dot, a missing clip's stand-in, bubbles and boards, pop-up and
 * dialog cards. The overlay's style sheet draws the same boxes square under SHAPED_CLASS.
 */
export const BOXES = '.pet__dot, .pet__fallback, .pet-above > *, .word-popup, [role="dialog"]';
/** On the root element while the shell shapes the overlay. */
export const SHAPED_CLASS = 'overlay-shaped';

const traced = new WeakMap<ImageData, ViewRect[]>();
function opaqueOf(frame: ImageData): ViewRect[] {
  let rects = traced.get(frame);
  if (!rects) {
    rects = opaqueRects(frame.data, frame.width, frame.height);
    traced.set(frame, rects);
  }
  return rects;
}

const shownAt = (element: Element) => getComputedStyle(element).visibility === 'visible';

/** What the page draws now, in overlay coordinates. */
export function drawnRects(root: ParentNode, origin: { x: number; y: number }): ViewRect[] {
  const rects: ViewRect[] = [];
  const place = (box: DOMRect) => ({ x: box.left + origin.x, y: box.top + origin.y, width: box.width, height: box.height });
  for (const canvas of root.querySelectorAll<HTMLCanvasElement>(CLIPS)) {
    const frame = shownFrame(canvas);
    if (!frame || canvas.hidden || !shownAt(canvas)) continue;
    rects.push(...placeRects(opaqueOf(frame), frame.width, place(canvas.getBoundingClientRect()), canvas.closest('.pet__flip') !== null));
  }
  for (const element of root.querySelectorAll(BOXES)) {
    if (!shownAt(element)) continue;
    const box = place(element.getBoundingClientRect());
    const inside = inward(box.x, box.y, box.x + box.width, box.y + box.height);
    if (inside) rects.push(inside);
  }
  return rects;
}

export function useOverlayShape(): void {
  useEffect(() => {
    let sent = '';
    let waiting: number[] | null = null;
    let sending = false;
    let stopTicking: (() => void) | null = null;
    const stop = () => {
      stopTicking?.();
      stopTicking = null;
      changes.disconnect();
      waiting = null;
    };
    const send = () => {
      const rects = waiting;
      if (rects === null || sending) return;
      waiting = null;
      sending = true;
      setOverlayShape(rects)
        .then(({ shaped }) => {
          document.documentElement.classList.toggle(SHAPED_CLASS, shaped);
          if (!shaped) stop();
        })
        .catch((error: unknown) => console.error('set_overlay_shape failed', error))
        .finally(() => {
          sending = false;
          send();
        });
    };
    const tick = () => {
      const root = document.querySelector('.desktop-overlay');
      if (!root) return;
      const rects = flatRects(drawnRects(root, useOverlayViewStore.getState().origin));
      const key = rects.join(',');
      if (key === sent) return;
      sent = key;
      waiting = rects;
      send();
    };
    // What the page changes between ticks (a mode switch hiding the pet, a box opening or closing)
    // is measured at once, before the frame that shows it is drawn: a tick later, the old shape
    // would show black where the page no longer draws.
    const changes = new MutationObserver(tick);
    // A stopped compositor leaves the overlay showing nothing until it hears the shape.
    const start = () => {
      sent = '';
      if (stopTicking) return;
      stopTicking = onFrameTickEnd(tick);
      changes.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    };
    start();
    const stopHearingCompositor = listenUntilStopped('app://compositor-changed', start);
    return () => {
      stop();
      stopHearingCompositor();
    };
  }, []);
}
