// Keeps the overlay's web view on the pet's box, or on the whole overlay while a dialog, picker or
// celebration needs it, and tells the page the view's origin so it draws in the view's coordinates.
// While the shell draws the pet, the view is asked for around the pet and the shell moves it with
// the pet's window: a walk then changes nothing in the page, only the origin it keeps. One request
// to the shell at a time: the latest wanted rectangle follows when it answers.
import { useEffect, useRef } from 'react';
import { create } from 'zustand';
import { useVocabStore } from '../feeding/vocabStore';
import { setOverlayView } from '../ipc/commands';
import type { Peek } from '../pet/motion';
import { useCelebrationStore } from '../stores/celebrationStore';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { subscribeAll } from '../stores/subscribeAll';
import { useNativePetStore } from './useNativePet';
import { notSmaller, overlayViewRect, placedAround, sameRect, viewAroundPet, wholeOverlay, type ViewRect } from './viewRect';

/** How long a closed dialog keeps the whole overlay: its exit animation plays there. */
export const DIALOG_EXIT_MS = 600;

interface OverlayViewState {
  /** Where the view's top left corner is in the overlay: the page draws shifted by it. */
  origin: { x: number; y: number };
  /**
   * The size of the view the page draws for; the view itself may still have its old size for a
   * moment. Null for the whole overlay, as a freshly loaded page counts its view.
   */
  size: { width: number; height: number } | null;
  /** What is drawn above the pet, relative to the pet's top left corner. */
  above: ViewRect | null;
  setView(rect: ViewRect | null): void;
  setAbove(above: ViewRect | null): void;
}

export const useOverlayViewStore = create<OverlayViewState>()((set) => ({
  origin: { x: 0, y: 0 },
  size: null,
  above: null,
  setView: (rect) =>
    set(({ origin }) => ({
      origin: rect === null ? { x: 0, y: 0 } : origin.x === rect.x && origin.y === rect.y ? origin : { x: rect.x, y: rect.y },
      size: rect === null ? null : { width: rect.width, height: rect.height },
    })),
  setAbove: (above) => set({ above }),
}));

/**
 * Where a pointer event happened in the overlay: the view's own coordinates plus its origin. Not
 * the screen's: at a scale factor the toolkit counts those from the corner of the monitor under the
 * pointer, and the window's place from the corner of the monitor it stands on.
 */
export function pointerInOverlay(event: { clientX: number; clientY: number }): { x: number; y: number } {
  const { origin } = useOverlayViewStore.getState();
  return { x: event.clientX + origin.x, y: event.clientY + origin.y };
}

function dialogOpen(): boolean {
  const pet = usePetStore.getState();
  return (
    pet.isQuizOpen ||
    pet.isWordPopupOpen ||
    pet.isEmptyFoodPromptOpen ||
    useVocabStore.getState().isNewWordSelectionOpen ||
    useCelebrationStore.getState().queue.length > 0
  );
}

const overlaySize = () => ({ width: usePetStore.getState().screenWidth, height: usePetStore.getState().screenHeight });

function wantedRect(peek: Peek | null, needsWholeOverlay: boolean, current: ViewRect | null): ViewRect {
  const pet = usePetStore.getState();
  return overlayViewRect(
    {
      overlayWidth: pet.screenWidth,
      overlayHeight: pet.screenHeight,
      petX: pet.petX,
      petY: pet.petY,
      petSize: useSettingsStore.getState().petSize,
      peek,
      above: useOverlayViewStore.getState().above,
      needsWholeOverlay,
    },
    current,
  );
}

/** A rectangle in the overlay, or one relative to the pet that moves with the shell's pet window. */
type Wanted = ViewRect & { followsPet: boolean };

function ask(rect: Wanted): Promise<unknown> {
  return setOverlayView(rect.x, rect.y, rect.width, rect.height, rect.followsPet).catch((error: unknown) =>
    console.error('set_overlay_view failed', error),
  );
}

const sameWanted = (a: Wanted, b: Wanted) => a.followsPet === b.followsPet && sameRect(a, b);

export function useOverlayView(peek: Peek | null): void {
  const peekRef = useRef(peek);
  peekRef.current = peek;
  const updateRef = useRef<() => void>(() => undefined);

  useEffect(() => {
    // A freshly loaded page counts its view as the whole overlay, though the shell shows none of it
    // yet: a smaller view is then drawn for once the shell has placed it.
    const { width, height } = overlaySize();
    let shown = wholeOverlay(width, height);
    let target: Wanted | null = null;
    let sending = false;
    let alive = true;
    let dialogWas = false;
    let leaving: ReturnType<typeof setTimeout> | null = null;
    // The page draws for the view `rect`: shifted by its origin, in its size.
    const drawFor = (rect: ViewRect) => {
      const { origin, size } = useOverlayViewStore.getState();
      if (origin.x !== rect.x || origin.y !== rect.y || size?.width !== rect.width || size.height !== rect.height) {
        useOverlayViewStore.getState().setView(rect);
      }
    };

    // Where a view following the pet stands now, as the shell places it.
    const followingAt = (rect: ViewRect) => {
      const pet = usePetStore.getState();
      return placedAround(rect, { x: pet.petX, y: pet.petY }, pet.screenWidth, pet.screenHeight);
    };
    const send = (rect: Wanted) => {
      sending = true;
      // Drawing for a view that is about to grow or move shows nothing misplaced meanwhile; for
      // one about to shrink the page waits until it has.
      const drawFirst = notSmaller(rect, shown);
      if (drawFirst) drawFor(rect.followsPet ? followingAt(rect) : rect);
      void ask(rect).then(() => {
        shown = rect.followsPet ? followingAt(rect) : rect;
        sending = false;
        if (!alive) return;
        if (!drawFirst) drawFor(shown);
        if (target && !sameWanted(target, rect)) send(target);
      });
    };
    const update = () => {
      const dialog = dialogOpen();
      if (dialog && leaving !== null) {
        clearTimeout(leaving);
        leaving = null;
      } else if (!dialog && dialogWas) {
        leaving = setTimeout(() => {
          leaving = null;
          update();
        }, DIALOG_EXIT_MS);
      }
      dialogWas = dialog;
      const wholeNeeded = dialog || leaving !== null;
      let wanted: Wanted;
      if (useNativePetStore.getState().native === true && !wholeNeeded && peekRef.current === null) {
        wanted = { ...viewAroundPet({ petSize: useSettingsStore.getState().petSize, above: useOverlayViewStore.getState().above }), followsPet: true };
        // The shell moves the view with the pet; the page only keeps up with where it stands.
        if (target && sameWanted(wanted, target)) drawFor(followingAt(wanted));
      } else {
        wanted = { ...wantedRect(peekRef.current, wholeNeeded, target && !target.followsPet ? target : null), followsPet: false };
      }
      if (target && sameWanted(wanted, target)) return;
      target = wanted;
      if (!sending) send(wanted);
    };

    update();
    updateRef.current = update;
    const unsubscribe = subscribeAll(
      [usePetStore, useSettingsStore, useVocabStore, useCelebrationStore, useOverlayViewStore, useNativePetStore],
      update,
    );
    return () => {
      alive = false;
      if (leaving !== null) clearTimeout(leaving);
      updateRef.current = () => undefined;
      unsubscribe();
      const size = overlaySize();
      void ask({ ...wholeOverlay(size.width, size.height), followsPet: false });
      useOverlayViewStore.getState().setView(null);
    };
  }, []);

  useEffect(() => updateRef.current(), [peek]);
}
