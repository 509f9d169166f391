// The feature tour: dims the window, cuts out one element per step and explains it beside it.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { capture } from '../analytics/analytics';
import { useT } from '../i18n/catalogue';
import { PetLottie } from '../widgets/PetLottie';
import { useDialogFocus } from '../widgets/useDialogFocus';
import { placePopover } from './popoverPlacement';
import { buildTourSteps, prepareStep, tourMascotPath, type PreparedStep } from './tourSteps';

export interface FeatureTourProps {
  chosenLang: 'en' | 'zh';
  setActiveTab: (page: string) => void;
  /** Called once; `shown` tells whether any step could be shown. */
  onFinish: (shown: boolean) => void;
}

const STEPS = buildTourSteps();

/** The side bar's entry of the page shown, else the account button that holds the other pages. */
const currentPageEntry = () =>
  document.querySelector<HTMLElement>('.sidebar [aria-current="page"]') ?? document.querySelector<HTMLElement>('.account-menu__button');
const POPOVER_WIDTH = 320;
// The mascot stands on the popover's top edge (see .tour__mascot), above its box.
const MASCOT_RISE = 94;

interface StepRects {
  anchor: DOMRect;
  keep: DOMRect | null;
}

/** The boxes of the step's anchor and of the part of it to keep in sight, followed as the page moves. */
function useStepRects(element: HTMLElement | null, keep: string | undefined): StepRects | null {
  const [rects, setRects] = useState<StepRects | null>(null);
  useLayoutEffect(() => {
    if (!element) return;
    element.scrollIntoView?.({ block: 'nearest' });
    const place = () => {
      const part = keep ? element.querySelector(keep) : null;
      setRects({ anchor: element.getBoundingClientRect(), keep: part?.getBoundingClientRect() ?? null });
    };
    place();
    const timer = setInterval(place, 250);
    window.addEventListener('resize', place);
    return () => {
      clearInterval(timer);
      window.removeEventListener('resize', place);
    };
  }, [element, keep]);
  return rects;
}

export function FeatureTour({ setActiveTab, onFinish }: FeatureTourProps) {
  const T = useT();
  const [current, setCurrent] = useState<PreparedStep | null>(null);
  const state = useRef({ mounted: true, finished: false, shown: false, moving: false });
  const rects = useStepRects(current?.element ?? null, current?.step.keep);
  const popover = useRef<HTMLDivElement>(null);
  const [popoverHeight, setPopoverHeight] = useState(220);
  useLayoutEffect(() => {
    const height = popover.current?.offsetHeight;
    if (height && height !== popoverHeight) setPopoverHeight(height);
  });

  const finish = useCallback(() => {
    if (state.current.finished) return;
    state.current.finished = true;
    if (state.current.shown) capture('onboarding_tour_completed');
    onFinish(state.current.shown);
  }, [onFinish]);
  // The tour moves between pages: what had the focus before it is usually gone at its end.
  useDialogFocus(popover, current !== null, finish, { fallback: currentPageEntry });

  const move = useCallback(
    async (start: number, direction: 1 | -1, endWhenNone: boolean) => {
      if (state.current.moving) return;
      state.current.moving = true;
      const found = await prepareStep(start, direction, STEPS, setActiveTab, () => !state.current.mounted);
      state.current.moving = false;
      if (!state.current.mounted) return;
      if (found) {
        if (state.current.shown && direction === 1) capture('onboarding_tour_step', { index: found.index });
        state.current.shown = true;
        setCurrent(found);
      } else if (endWhenNone) {
        finish();
      }
    },
    [setActiveTab, finish],
  );

  useEffect(() => {
    state.current.mounted = true;
    void move(0, 1, true);
    return () => {
      state.current.mounted = false;
    };
  }, [move]);

  if (!current || !rects) return null;
  const rect = rects.anchor;
  const last = current.index === STEPS.length - 1;
  const { left, top } = placePopover(
    rect,
    { width: POPOVER_WIDTH, height: popoverHeight, rise: MASCOT_RISE },
    { width: window.innerWidth, height: window.innerHeight },
    rects.keep,
  );

  return createPortal(
    <div className="tour" data-tour-step={current.index}>
      <div className="tour__cutout" style={{ left: rect.left - 6, top: rect.top - 6, width: rect.width + 12, height: rect.height + 12 }} />
      <div
        ref={popover}
        className="tour__popover"
        role="dialog"
        aria-label={T[current.step.titleKey]}
        style={{ left, top, width: POPOVER_WIDTH }}
      >
        <PetLottie path={tourMascotPath(current.index)} size={72} className="tour__mascot" />
        <button type="button" className="tour__close" aria-label={T.close} onClick={finish}>
          ×
        </button>
        <div className="tour__title">{T[current.step.titleKey]}</div>
        <p className="tour__body">{T[current.step.bodyKey]}</p>
        <div className="tour__footer">
          <span className="tour__progress">{`${current.index + 1} / ${STEPS.length}`}</span>
          <button type="button" className="tour__button" disabled={current.index === 0} onClick={() => void move(current.index - 1, -1, false)}>
            {T.tourPrev}
          </button>
          <button type="button" className="tour__button tour__button--primary" data-autofocus onClick={() => (last ? finish() : void move(current.index + 1, 1, true))}>
            {last ? T.tourDone : T.tourNext}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
