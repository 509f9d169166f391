// Runs the motion machine and writes the position into the pet store. While the page draws the pet
// it steps on the overlay's frame clock; while the shell walks it, only when the machine would
// decide (a walk, rest or slide ends), when what it reads changes, or when the page needs the
// pet's place now (catchUpPetPlace). The page re-renders only when what it shows changes.
import { useCallback, useEffect, useRef, useState } from 'react';
import { geometryNow } from '../pet/cycle';
import { onFrameTick, TICK_MS } from '../pet/frameClock';
import { isAtRest, type EdgeSpawn } from '../pet/geometry';
import { initialMotion, msUntilDecision, stepMotion, triggerDescend, triggerEdgeEntrance, triggerEdgeExit, type FrameInput, type Motion, type Peek } from '../pet/motion';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { subscribeAll } from '../stores/subscribeAll';
import { setPetCatchUp } from './petPlace';
import { savePetPlace } from './savePetPlace';
import { useNativePetStore } from './useNativePet';

export interface WanderView {
  /** The motion has put the pet in its first place: until then the pet is not shown. */
  started: boolean;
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
  /** The current motion state, read without re-rendering; the same function for the pet's life. */
  motionState: () => Motion['state'] | null;
  /** The current motion, read without re-rendering; the same function for the pet's life. */
  currentMotion: () => Motion | null;
  /** Calls `listener` after every step of the machine until the returned function is called. */
  onStep: (listener: () => void) => () => void;
  /** How often the pet was put somewhere by other hands than the machine's (a restore, a drop). */
  placements: () => number;
}

const sameView = (a: WanderView, b: WanderView) =>
  a.started === b.started && a.facingLeft === b.facingLeft && a.isDescending === b.isDescending && a.peek === b.peek && a.state === b.state;

export function useWander(onCornerArrived: () => void, onEdgeExited: () => void, random: () => number = Math.random): Wander {
  const ready = usePetStore((s) => s.initialPlacementReady);
  const dragging = useRef(false);
  const resumeRef = useRef<(motionChanged?: boolean) => void>(() => undefined);
  const motion = useRef<Motion | null>(null);
  const stepListeners = useRef(new Set<() => void>());
  const placed = useRef(0);
  const callbacks = useRef({ onCornerArrived, onEdgeExited });
  callbacks.current = { onCornerArrived, onEdgeExited };
  const [view, setView] = useState<WanderView>({ started: false, facingLeft: false, isDescending: false, peek: null, state: 'entrance' });

  const publish = (next: Motion) => {
    const nextView = { started: true, facingLeft: next.facingLeft, isDescending: next.descending, peek: next.peek, state: next.state };
    setView((current) => (sameView(current, nextView) ? current : nextView));
  };

  useEffect(() => {
    if (!ready) return;
    const pet = usePetStore.getState();
    const start = initialMotion(useSettingsStore.getState().petMode, pet.petPhase, { x: pet.petX, y: pet.petY }, geometryNow(), performance.now());
    motion.current = start.motion;
    pet.setPetPosition(start.position.x, start.position.y);
    publish(start.motion);
    let stopTicks: (() => void) | null = null;
    let decision: ReturnType<typeof setTimeout> | null = null;
    const native = () => useNativePetStore.getState().native === true;
    // What a step reads from the stores, at `now`.
    const frameInput = (now: number): FrameInput => {
      const p = usePetStore.getState();
      const s = useSettingsStore.getState();
      return {
        now,
        position: { x: p.petX, y: p.petY },
        held: dragging.current || p.isQuizOpen || p.isWordPopupOpen,
        mode: s.petMode,
        phase: p.petPhase,
        animation: p.animationState,
        patrolBottom: s.patrolBottom,
        geo: geometryNow(),
      };
    };
    const stopped = () => {
      const { held, mode, phase } = frameInput(0);
      return held || (motion.current?.state !== 'entrance' && isAtRest(mode, phase));
    };
    // What a step reads besides the time and the position: a change to it is a reason to step at once.
    const readsOf = (input: FrameInput) =>
      [input.held, input.mode, input.phase, input.animation, input.patrolBottom, ...Object.values(input.geo)].join(' ');
    const inputs = () => readsOf(frameInput(0));
    let stepped = '';
    // Where the machine last put the pet: a store holding another place was moved by other hands.
    let produced = { x: pet.petX, y: pet.petY };
    const movedElsewhere = () => usePetStore.getState().petX !== produced.x || usePetStore.getState().petY !== produced.y;
    const step = (now: number) => {
      const current = motion.current;
      if (!current) return;
      const input = frameInput(now);
      stepped = readsOf(input);
      if (movedElsewhere()) placed.current += 1;
      const result = stepMotion(current, input, random);
      motion.current = result.motion;
      produced = result.position;
      if (result.position.x !== input.position.x || result.position.y !== input.position.y) {
        usePetStore.getState().setPetPosition(result.position.x, result.position.y);
      }
      publish(result.motion);
      for (const event of result.events) {
        if (event === 'corner-arrived') callbacks.current.onCornerArrived();
        else if (event === 'edge-exited') callbacks.current.onEdgeExited();
        else {
          const x = Math.round(result.position.x);
          const y = Math.round(result.position.y);
          void savePetPlace(x, y);
        }
      }
      for (const listener of [...stepListeners.current]) listener();
      // The step that saw the hold or rest has let go of the frame time; no more are needed.
      if (stopped()) pause();
    };
    // A held or resting pet asks for no ticks: nothing wakes the page until a store changes.
    const pause = () => {
      stopTicks?.();
      stopTicks = null;
      if (decision !== null) clearTimeout(decision);
      decision = null;
    };
    // One step now, and the next when the machine would decide, unless a store changes first. A
    // step that changed what steps read (an arrival sends the pet to sleep) is followed by another
    // at the same time; only the machine's own moves, which change nothing it reads, end the chain.
    let deciding = false;
    const decide = () => {
      if (deciding) return;
      deciding = true;
      pause();
      const now = performance.now();
      // Even a held pet takes its step: the machine notes the hold and does not walk the time
      // held away when let go.
      for (let again = 0; again < 3; again += 1) {
        step(now);
        if (stepped === inputs() || stopped()) break;
      }
      deciding = false;
      const current = motion.current;
      if (stopped() || !current) return;
      const p = usePetStore.getState();
      // Never sooner than a frame: a machine that stands waiting (a hungry pet) wakes the page no
      // more often than the frame clock would.
      decision = setTimeout(decide, Math.max(TICK_MS, msUntilDecision(current, { x: p.petX, y: p.petY }, now)));
    };
    const resume = (motionChanged = false) => {
      if (!native()) {
        if (decision !== null) pause();
        if (stopTicks === null && !stopped()) stopTicks = onFrameTick(step);
        return;
      }
      if (deciding) return;
      const due = decision === null && !stopped();
      if (motionChanged || stopTicks !== null || due || inputs() !== stepped || movedElsewhere()) decide();
    };
    resume();
    const unsubscribe = subscribeAll([usePetStore, useSettingsStore, useNativePetStore], () => resume());
    resumeRef.current = resume;
    // A walk the machine has not stepped since its last decision is caught up even when the pet
    // has just been stopped: the step that sees the stop brings it to where it walked to.
    const stopCatchingUp = setPetCatchUp(() => {
      if (native() && decision !== null) decide();
    });
    return () => {
      unsubscribe();
      stopCatchingUp();
      resumeRef.current = () => undefined;
      pause();
    };
  }, [ready, random]);

  const currentMotion = useCallback(() => motion.current, []);
  const motionState = useCallback(() => motion.current?.state ?? null, []);
  const placements = useCallback(() => placed.current, []);
  const onStep = useCallback((listener: () => void) => {
    stepListeners.current.add(listener);
    return () => void stepListeners.current.delete(listener);
  }, []);
  const position = () => ({ x: usePetStore.getState().petX, y: usePetStore.getState().petY });
  const apply = (next: Motion) => {
    motion.current = next;
    publish(next);
    resumeRef.current(true);
  };
  return {
    ...view,
    dragging,
    motionState,
    currentMotion,
    onStep,
    placements,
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
