// Wires the pet cycle to the stores and events: each transition it watches calls one rule.
import { useEffect, useMemo, useRef } from 'react';
import { preloadCardMedia } from '../audio/pronunciation';
import { listenEvent } from '../events/bridge';
import { PetCycle, type TriggerSlots } from '../pet/cycle';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';

/** What the cycle watches: picked rather than copying both stores whole on every step of the pet. */
function watched() {
  const { activeWord, isWordPopupOpen, isQuizOpen, hungerLevel, petPhase, initialPlacementReady } = usePetStore.getState();
  const { isPaused, petMode } = useSettingsStore.getState();
  return { activeWord, isWordPopupOpen, isQuizOpen, hungerLevel, petPhase, isPaused, petMode, initialPlacementReady };
}

export function usePetCycle() {
  const slots = useRef<TriggerSlots>({ descend: null, edgeExit: null, edgeEntrance: null });
  const cycle = useMemo(() => new PetCycle({ now: Date.now, random: Math.random, triggers: slots.current, preload: preloadCardMedia }), []);

  useEffect(() => {
    let previous = watched();
    const onChange = () => {
      const now = watched();
      // Until the start-up has read the pet row, with its pause, the rules wait; then they judge
      // the start-up's changes at once, a hunger read below the threshold included.
      if (!now.initialPlacementReady) return;
      const before = previous;
      previous = now;
      if (now.activeWord && before.activeWord !== now.activeWord) cycle.onWordTaken();
      if (before.isWordPopupOpen && !now.isWordPopupOpen) cycle.onWordPopupClosed();
      if (before.isQuizOpen && !now.isQuizOpen) cycle.onQuizClosed();
      if (!before.isPaused && now.isPaused) cycle.onPauseOn();
      if (before.hungerLevel !== now.hungerLevel || before.petPhase !== now.petPhase || before.isQuizOpen !== now.isQuizOpen) {
        cycle.onHungerOrPhase(before.hungerLevel, before.petPhase);
      }
      if (
        before.petMode !== now.petMode ||
        before.petPhase !== now.petPhase ||
        before.isPaused !== now.isPaused ||
        before.initialPlacementReady !== now.initialPlacementReady
      ) {
        cycle.onRestChanged();
      }
    };
    const unsubscribePet = usePetStore.subscribe(onChange);
    const unsubscribeSettings = useSettingsStore.subscribe(onChange);
    cycle.onRestChanged();

    const stops: (() => void)[] = [];
    let alive = true;
    const keep = (stop: () => void) => (alive ? stops.push(stop) : stop());
    listenEvent('pet://feed-now', ({ cardIds }) => void cycle.feedNow(cardIds)).then(keep, console.error);
    listenEvent('pet://due-card-ready', (payload) => void cycle.onDueCardReady(payload)).then(keep, console.error);
    return () => {
      alive = false;
      unsubscribePet();
      unsubscribeSettings();
      stops.forEach((stop) => stop());
      cycle.dispose();
    };
  }, [cycle]);

  return {
    cycle,
    slots: slots.current,
    onCornerArrived: () => void cycle.arrive('corner'),
    onEdgeExited: () => void cycle.arrive('edge'),
  };
}
