// Runs the motion machine on the overlay's frame clock and writes the position into the pet store.
// It reads the stores directly each frame; the page re-renders only when what it shows changes.
import { useCallback, useEffect, useRef, useState } from 'react';
import { savePetPosition } from '../ipc/commands';
import { geometryNow } from '../pet/cycle';
import { onFrameTick } from '../pet/frameClock';
import { isAtRest, type EdgeSpawn } from '../pet/geometry';
import { initialMotion, stepMotion, triggerDescend, triggerEdgeEntrance, triggerEdgeExit, type Motion, type Peek } from '../pet/motion';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { subscribeAll } from '../stores/subscribeAll';

export interface WanderView {
  facingLeft: boolean;
  isDescending: boolean;
  peek: Peek | null;
  state: Motion['state'];
}

export interface Wander extends WanderView {
  dragging: React.MutableRefObject<boolean>;
  triggerDescend: () => void;
  triggerEdgeExit: () => void;
  triggerEdgeEntrance: (spawn: EdgeSpawn) => void;
  /** The current motion state, read without re-rendering. */
  motionState: () => Motion['state'] | null;
  /** The current motion, read without re-rendering; the same function for the pet's life. */
  currentMotion: () => Motion | null;
}

const sameView = (a: WanderView, b: WanderView) =>
  a.facingLeft === b.facingLeft && a.isDescending === b.isDescending && a.peek === b.peek && a.state === b.state;

export function useWander(onCornerArrived: () => void, onEdgeExited: () => void, random: () => number = Math.random): Wander {
  const ready = usePetStore((s) => s.initialPlacementReady);
  const dragging = useRef(false);
  const resumeRef = useRef<() => void>(() => undefined);
  const motion = useRef<Motion | null>(null);
  const callbacks = useRef({ onCornerArrived, onEdgeExited });
  callbacks.current = { onCornerArrived, onEdgeExited };
  const [view, setView] = useState<WanderView>({ facingLeft: false, isDescending: false, peek: null, state: 'entrance' });

  const publish = (next: Motion) => {
    const nextView = { facingLeft: next.facingLeft, isDescending: next.descending, peek: next.peek, state: next.state };
    setView((current) => (sameView(current, nextView) ? current : nextView));
  };

  useEffect(() => {
    if (!ready) return;
    const pet = usePetStore.getState();
    const start = initialMotion(useSettingsStore.getState().petMode, { x: pet.petX, y: pet.petY }, geometryNow(), performance.now());
    motion.current = start.motion;
    pet.setPetPosition(start.position.x, start.position.y);
    let stopTicks: (() => void) | null = null;
    const stopped = () => {
      const p = usePetStore.getState();
      const resting = motion.current?.state !== 'entrance' && isAtRest(useSettingsStore.getState().petMode, p.petPhase);
      return dragging.current || p.isQuizOpen || p.isWordPopupOpen || resting;
    };
    const step = (now: number) => {
      const current = motion.current;
      if (!current) return;
      const p = usePetStore.getState();
      const s = useSettingsStore.getState();
      const result = stepMotion(
        current,
        {
          now,
          position: { x: p.petX, y: p.petY },
          held: dragging.current || p.isQuizOpen || p.isWordPopupOpen,
          mode: s.petMode,
          phase: p.petPhase,
          animation: p.animationState,
          patrolBottom: s.patrolBottom,
          geo: geometryNow(),
        },
        random,
      );
      motion.current = result.motion;
      if (result.position.x !== p.petX || result.position.y !== p.petY) p.setPetPosition(result.position.x, result.position.y);
      publish(result.motion);
      for (const event of result.events) {
        if (event === 'corner-arrived') callbacks.current.onCornerArrived();
        else if (event === 'edge-exited') callbacks.current.onEdgeExited();
        else {
          const x = Math.round(result.position.x);
          const y = Math.round(result.position.y);
          savePetPosition(x, y).catch((error: unknown) => console.error('save_pet_position failed', error));
        }
      }
      // The step that saw the hold or rest has let go of the frame time; no more are needed.
      if (stopped()) pause();
    };
    // A held or resting pet asks for no ticks: nothing wakes the page until a store changes.
    const pause = () => {
      stopTicks?.();
      stopTicks = null;
    };
    const resume = () => {
      if (stopTicks === null && !stopped()) stopTicks = onFrameTick(step);
    };
    resume();
    const unsubscribe = subscribeAll([usePetStore, useSettingsStore], resume);
    resumeRef.current = resume;
    return () => {
      unsubscribe();
      resumeRef.current = () => undefined;
      pause();
    };
  }, [ready, random]);

  const currentMotion = useCallback(() => motion.current, []);
  const position = () => ({ x: usePetStore.getState().petX, y: usePetStore.getState().petY });
  const apply = (next: Motion) => {
    motion.current = next;
    publish(next);
    resumeRef.current();
  };
  return {
    ...view,
    dragging,
    motionState: () => motion.current?.state ?? null,
    currentMotion,
    triggerDescend: () => motion.current && apply(triggerDescend(motion.current, position(), geometryNow())),
    triggerEdgeExit: () => motion.current && apply(triggerEdgeExit(motion.current, position(), geometryNow())),
    triggerEdgeEntrance: (spawn) => {
      if (!motion.current) return;
      const result = triggerEdgeEntrance(motion.current, spawn, geometryNow(), performance.now());
      apply(result.motion);
      usePetStore.getState().setPetPosition(result.position.x, result.position.y);
    },
  };
}
