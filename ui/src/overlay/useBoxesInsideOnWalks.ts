// While the shell walks the pet, the page's copy of its place is brought up to date only when the
// motion machine decides, and what floats beside the pet rides along as placed where the walk
// began. Just before the walk would carry it off the screen, the page catches up with the pet's
// place, which places it again: below the pet near the top, above it lower down, across near a side.
import { useEffect } from 'react';
import { boxArea, msUntilOutside } from '../pet/boxPlace';
import { walkSpeed } from '../pet/motion';
import { usePetStore } from '../stores/petStore';
import { subscribeAll } from '../stores/subscribeAll';
import { catchUpPetPlace } from './petPlace';
import { useNativePetStore } from './useNativePet';
import { useOverlayViewStore } from './useOverlayView';
import type { Wander } from './useWander';

export function useBoxesInsideOnWalks({ currentMotion, onStep }: Pick<Wander, 'currentMotion' | 'onStep'>): void {
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    // When the machine last put the pet where the store says.
    let steppedAt = performance.now();
    const plan = () => {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      const motion = currentMotion();
      const above = useOverlayViewStore.getState().above;
      const speed = motion && walkSpeed(motion.state);
      if (useNativePetStore.getState().native !== true || !motion || !speed || !above) return;
      const p = usePetStore.getState();
      const from = { x: Math.round(p.petX), y: Math.round(p.petY) };
      const distance = Math.hypot(motion.target.x - from.x, motion.target.y - from.y);
      if (distance < 1) return;
      const perMs = speed / 1000 / distance;
      const box = { ...above, x: from.x + above.x, y: from.y + above.y };
      const velocity = { x: (motion.target.x - from.x) * perMs, y: (motion.target.y - from.y) * perMs };
      const ms = msUntilOutside(box, velocity, distance / speed * 1000, boxArea(p));
      if (ms !== null) timer = setTimeout(catchUpPetPlace, Math.max(0, steppedAt + ms - performance.now()));
    };
    const stopHearingSteps = onStep(() => {
      steppedAt = performance.now();
      plan();
    });
    const unsubscribe = subscribeAll([usePetStore, useOverlayViewStore, useNativePetStore], plan);
    plan();
    return () => {
      if (timer !== null) clearTimeout(timer);
      stopHearingSteps();
      unsubscribe();
    };
  }, [currentMotion, onStep]);
}
