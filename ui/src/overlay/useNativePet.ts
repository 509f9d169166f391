// Hands the pet's picture to the shell's native layer: the clip, facing, size and the path the
// layer walks until the motion machine decides again. The first answer tells whether the shell
// has the layer; without it (no compositor) the page keeps drawing the clip. A compositor that
// starts or stops makes the page draw the clip and ask again. A walk's own steps send nothing; a
// new decision, a hold or a move while held (a drag) does.
import { useEffect, useRef } from 'react';
import { create } from 'zustand';
import { listenUntilStopped } from '../events/bridge';
import { setNativePet } from '../ipc/commands';
import { AT_REST_FRAME_RATE } from '../pet/animation';
import { geometryNow } from '../pet/cycle';
import { isAtRest } from '../pet/geometry';
import { nativePath, pathDecision } from '../pet/nativePath';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { subscribeAll } from '../stores/subscribeAll';
import { catchUpPetPlace } from './petPlace';
import type { Wander } from './useWander';

interface NativePetState {
  /** The shell draws the pet; null until it has answered. */
  native: boolean | null;
  /** The shell has answered since the page loaded. */
  answered: boolean;
  setNative(native: boolean | null): void;
}

export const useNativePetStore = create<NativePetState>()((set) => ({
  native: null,
  answered: false,
  setNative: (native) => set(({ answered }) => ({ native, answered: answered || native !== null })),
}));

/**
 * Whether the page draws the clip itself: where the shell does not, and while it answers again
 * after a compositor change. Not before its first answer: the page would load and start its own
 * player for nothing wherever the shell draws.
 */
export const pageDrawsClip = ({ native, answered }: Pick<NativePetState, 'native' | 'answered'>): boolean =>
  answered && native !== true;

export interface NativePetView {
  clip: string;
  facingLeft: boolean;
  visible: boolean;
}

export function useNativePet(wander: Pick<Wander, 'currentMotion' | 'dragging' | 'onStep' | 'placements'>, view: NativePetView): void {
  const { currentMotion: motion, dragging, onStep, placements } = wander;
  const viewRef = useRef(view);
  viewRef.current = view;
  const syncRef = useRef<() => void>(() => undefined);

  useEffect(() => {
    let sent = '';
    let alive = true;
    let catchingUp = false;
    // What the shell is to be told now, and the key that tells whether it already was.
    const wanted = () => {
      const p = usePetStore.getState();
      const s = useSettingsStore.getState();
      const current = motion();
      const atRest = current?.state !== 'entrance' && isAtRest(s.petMode, p.petPhase);
      const still = dragging.current || p.isQuizOpen || p.isWordPopupOpen || atRest;
      const position = { x: p.petX, y: p.petY };
      const { clip, facingLeft, visible } = viewRef.current;
      const geo = geometryNow();
      // A pet put somewhere else mid-walk walks on from there; after a change of the screens the
      // shell places the window anew from where the page has the pet.
      const key = [pathDecision(current, still), still ? `${position.x} ${position.y}` : placements(), clip, facingLeft, visible, s.petSize, atRest, ...Object.values(geo)].join('|');
      return { key, send: () => ({ clip, size: s.petSize, facingLeft, visible, path: nativePath(current, position, still, geo, performance.now()), frameRate: atRest ? AT_REST_FRAME_RATE : 0 }) };
    };
    const sync = () => {
      if (useNativePetStore.getState().native === false) return;
      let next = wanted();
      if (next.key === sent) return;
      // The page's copy of a walking pet's place is as old as the machine's last decision: a path
      // sent from there (a new clip, a stop) would put the pet back where it was seconds ago. The
      // place caught up may sync from within, with the fresh place.
      if (!catchingUp) {
        catchingUp = true;
        try {
          catchUpPetPlace();
        } finally {
          catchingUp = false;
        }
        next = wanted();
        if (next.key === sent) return;
      }
      sent = next.key;
      setNativePet(next.send())
        .then(({ native }) => alive && useNativePetStore.getState().setNative(native))
        .catch((error: unknown) => {
          console.error('set_native_pet failed', error);
          if (alive) useNativePetStore.getState().setNative(false);
        });
    };
    syncRef.current = sync;
    sync();
    const unsubscribe = subscribeAll([usePetStore, useSettingsStore], sync);
    const stopHearingCompositor = listenUntilStopped('app://compositor-changed', () => {
      sent = '';
      useNativePetStore.getState().setNative(null);
      sync();
    });
    // A walk that begins where the pet stands changes no store, only the motion.
    const stopHearingSteps = onStep(sync);
    return () => {
      alive = false;
      unsubscribe();
      stopHearingCompositor();
      stopHearingSteps();
      syncRef.current = () => undefined;
    };
  }, [motion, dragging, onStep, placements]);

  useEffect(() => syncRef.current(), [view.clip, view.facingLeft, view.visible]);
}
