// The pet on the desktop: its clip, hunger dot, bubbles and boards, and what a click does.
import { useCallback, useEffect, useRef, useState } from 'react';
import { t, useT } from '../i18n/catalogue';
import { AT_REST_FRAME_RATE, getPeekAnimation, HUNGER_THRESHOLD, hungerColor, resolvePetAnimation, shouldFlipPet } from '../pet/animation';
import { geometryNow } from '../pet/cycle';
import { boundsOf, clampToBounds } from '../pet/geometry';
import { isOutsideBoxOnPurpose, type Peek } from '../pet/motion';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { subscribeAll } from '../stores/subscribeAll';
import { useWriteFailureStore } from '../stores/writeFailureStore';
import { Button } from '../widgets/Button';
import { PetLottie } from '../widgets/PetLottie';
import { AbovePet, SleepyBubble, SpeechBubble } from './Bubbles';
import { PetBoards } from './PetBoards';
import { clickPet, feedPet, wakePet } from './petActions';
import { useAboveBox } from './useAboveBox';
import { useBoxesInsideOnWalks } from './useBoxesInsideOnWalks';
import { useDrag } from './useDrag';
import { pageDrawsClip, useNativePet, useNativePetStore } from './useNativePet';
import { useOverlayView, useOverlayViewStore } from './useOverlayView';
import { usePetCycle } from './usePetCycle';
import { useWander } from './useWander';

const SCHEDULED_BOARD_MS = 3000;
const DOT_COLOURS = { green: 'var(--success-500)', yellow: 'var(--warn-500)', red: 'var(--danger-500)' };

/**
 * Keeps the pet's box where the store says, in whole pixels of the view, without re-rendering on
 * every frame. While the view follows the pet the box stays put and the page draws nothing new.
 * During a peek the box, its body hidden, stands at the peek, so its boards float over what is seen.
 */
function usePositionedRef(peek: Peek | null) {
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const place = () => {
      const { petX, petY } = usePetStore.getState();
      const { origin } = useOverlayViewStore.getState();
      if (!box.current) return;
      const at = peek ?? { x: petX, y: petY };
      box.current.style.transform = `translate(${Math.round(at.x) - origin.x}px, ${Math.round(at.y) - origin.y}px)`;
      box.current.dataset.viewX = String(origin.x);
      box.current.dataset.viewY = String(origin.y);
    };
    place();
    return subscribeAll([usePetStore, useOverlayViewStore], place);
  }, [peek]);
  return box;
}

/**
 * Pulls a pet restored or dragged outside the wander box back in, except while it deliberately
 * stands outside. Subscribed once, before the hooks that show the pet or hand it to the shell, so
 * none of them sees a place outside the box first: `motionState` must stay the same function.
 */
function usePositionClamp(motionState: () => string | null) {
  useEffect(() => {
    const clamp = () => {
      const p = usePetStore.getState();
      const { petMode } = useSettingsStore.getState();
      if (petMode === 'mode3' && (p.petPhase === 'offscreen' || p.petPhase === 'exiting')) return;
      const state = motionState();
      if (state !== null && isOutsideBoxOnPurpose(state as never)) return;
      const inside = clampToBounds({ x: p.petX, y: p.petY }, boundsOf(geometryNow()));
      if (inside.x !== p.petX || inside.y !== p.petY) p.setPetPosition(inside.x, inside.y);
    };
    clamp();
    return subscribeAll([usePetStore, useSettingsStore], clamp);
  }, [motionState]);
}

/** The peek clip over a screen edge: the only part placed by the view's origin, which follows the pet on every step. */
function PetPeek({ peek, petId, petSize }: { peek: Peek; petId: string; petSize: number }) {
  const origin = useOverlayViewStore((s) => s.origin);
  const clip = getPeekAnimation(petId);
  return (
    <div className="pet__peek" style={{ left: peek.x - origin.x, top: peek.y - origin.y }}>
      <PetLottie path={clip.path} size={petSize} loop={false} className={shouldFlipPet(peek.facingLeft, clip.facesRight) ? 'pet__flip' : ''} />
    </div>
  );
}

export function PetSprite() {
  const T = useT();
  const { slots, onCornerArrived, onEdgeExited } = usePetCycle();
  const wander = useWander(onCornerArrived, onEdgeExited);
  slots.descend = wander.triggerDescend;
  slots.edgeExit = wander.triggerEdgeExit;
  slots.edgeEntrance = wander.triggerEdgeEntrance;
  usePositionClamp(wander.motionState);
  useOverlayView(wander.peek);
  const box = usePositionedRef(wander.peek);
  useAboveBox(box);
  useBoxesInsideOnWalks(wander);

  const petId = useSettingsStore((s) => s.selectedPetId);
  const petMode = useSettingsStore((s) => s.petMode);
  const petSize = useSettingsStore((s) => s.petSize);
  const phase = usePetStore((s) => s.petPhase);
  const hunger = usePetStore((s) => s.hungerLevel);
  const animationState = usePetStore((s) => s.animationState);
  const activeWord = usePetStore((s) => s.activeWord);
  const quizOpen = usePetStore((s) => s.isQuizOpen);
  const popupOpen = usePetStore((s) => s.isWordPopupOpen);
  const noCardsMessage = usePetStore((s) => s.noCardsMessage);
  const scheduled = usePetStore((s) => s.isShowingScheduledBoard);
  const anchor = { petSize, peek: wander.peek };
  const [feeding, setFeeding] = useState(false);
  const [feedError, setFeedError] = useState<string | null>(null);
  const diskFull = useWriteFailureStore((s) => s.diskFull);
  const [waking, setWaking] = useState(false);
  const [wakeCardOpen, setWakeCardOpen] = useState(false);

  const feed = useCallback(() => {
    if (feeding || usePetStore.getState().isQuizOpen) return;
    void feedPet({ setFeeding, setFeedError });
  }, [feeding]);

  const wake = async () => {
    if (waking) return;
    setWaking(true);
    try {
      await wakePet(Date.now(), wander.triggerDescend);
    } catch (error) {
      console.error('Failed to wake pet:', error);
    } finally {
      setWaking(false);
      setWakeCardOpen(false);
    }
  };

  const onClick = () => clickPet({ isDescending: wander.isDescending, feed, toggleWakeCard: () => setWakeCardOpen((open) => !open) });
  const onMouseDown = useDrag(wander.dragging, onClick);

  // The board of scheduled cards shows for a while; then a mode 2 or 3 pet leaves.
  useEffect(() => {
    if (!scheduled || phase !== 'wandering') return;
    const timer = setTimeout(() => {
      usePetStore.getState().setIsShowingScheduledBoard(false);
      // A mode 1 pet is always out: it only stops showing the board.
      if (useSettingsStore.getState().petMode !== 'mode1') usePetStore.getState().setPetPhase('exiting');
    }, SCHEDULED_BOARD_MS);
    return () => clearTimeout(timer);
  }, [scheduled, phase]);

  const hungry = hunger <= HUNGER_THRESHOLD;
  const atRest = (petMode === 'mode2' && phase === 'sleeping') || (petMode === 'mode3' && phase === 'offscreen');
  const carrying = activeWord !== null && !quizOpen && !popupOpen;
  const clip = resolvePetAnimation(petId, { mode: petMode, phase, hunger, carrying, animationState });
  // Not shown before the motion has put it in its first place: the store still holds its defaults.
  const hidden = !wander.started || (petMode === 'mode3' && phase === 'offscreen') || wander.peek !== null;
  const exiting = phase === 'exiting';

  const bubbleVisible =
    noCardsMessage !== null || ((petMode === 'mode2' || petMode === 'mode3') && exiting) || ((hungry || quizOpen) && !atRest && phase !== 'offscreen');

  const renderBubble = () => {
    if (feedError !== null) {
      return <SpeechBubble visible text={feedError} actionLabel={feeding ? '...' : T.petFeedRetry} onAction={feed} anchor={anchor} />;
    }
    if (diskFull) {
      return <SpeechBubble visible text={T.diskFull} actionLabel={T.close} onAction={useWriteFailureStore.getState().dismiss} anchor={anchor} />;
    }
    if (noCardsMessage !== null) return <SpeechBubble visible text={noCardsMessage} anchor={anchor} />;
    if (petMode === 'mode3' && exiting) return <SleepyBubble visible text={T.petSleepyBubble} anchor={anchor} />;
    if (petMode === 'mode2' && phase === 'sleeping' && wakeCardOpen) {
      return (
        <AbovePet anchor={anchor}>
          <div className="wake-card" data-interactive="">
            <div>{T.petNotStudyTime1}</div>
            <div>{T.petNotStudyTime2}</div>
            <Button size="sm" onMouseDown={(event) => event.stopPropagation()} onClick={() => void wake()}>
              {waking ? '...' : T.petWakeAction}
            </Button>
          </div>
        </AbovePet>
      );
    }
    const text = petMode === 'mode2' && exiting ? T.petSleepyBubble : quizOpen ? T.petStudyBubble : T.petHungryBubble;
    const withAction = noCardsMessage === null && !(petMode === 'mode2' && exiting) && hungry && !quizOpen;
    return (
      <SpeechBubble
        visible={bubbleVisible}
        text={text}
        actionLabel={withAction ? (activeWord ? T.petFeedMeFirst : T.petFindFood) : undefined}
        onAction={withAction ? feed : undefined}
        anchor={anchor}
      />
    );
  };

  const flip = shouldFlipPet(wander.facingLeft, clip.facesRight);
  // The shell's native layer draws the clip when it can; the body then only takes the clicks.
  useNativePet(wander, { clip: clip.path, facingLeft: wander.facingLeft, visible: !hidden });
  const nativeClip = useNativePetStore((s) => s.native) === true;
  const drawsClip = useNativePetStore(pageDrawsClip);
  const wakeCardShown = petMode === 'mode2' && phase === 'sleeping' && wakeCardOpen;
  return (
    <>
      <div ref={box} className="pet" style={{ width: petSize, height: petSize }} data-testid="pet" data-phase={phase}>
        {renderBubble()}
        {!quizOpen && !popupOpen && !bubbleVisible && !wakeCardShown && feedError === null && !diskFull && <PetBoards anchor={anchor} />}
        <div
          className={`pet__body ${hidden ? 'pet__body--hidden' : ''}`}
          data-native={nativeClip ? '' : undefined}
          data-interactive={hidden ? undefined : ''}
          onMouseDown={onMouseDown}
          style={{ width: petSize, height: petSize }}
        >
          {drawsClip && (
            <PetLottie
              path={clip.path}
              size={petSize}
              className={flip ? 'pet__flip' : ''}
              maxFrameRate={atRest ? AT_REST_FRAME_RATE : undefined}
              restsWhenIdle={false}
              fallback={<span className="pet__fallback" style={{ fontSize: petSize * 0.6 }}>🐣</span>}
            />
          )}
          <span
            className="pet__dot"
            style={{ background: DOT_COLOURS[hungerColor(hunger)] }}
            title={t(T.petHungerTooltip, { n: Math.round(hunger) })}
            data-testid="hunger-dot"
            data-colour={hungerColor(hunger)}
          />
        </div>
      </div>
      {wander.peek && <PetPeek peek={wander.peek} petId={petId} petSize={petSize} />}
    </>
  );
}

