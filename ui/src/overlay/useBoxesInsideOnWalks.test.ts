import { renderHook } from '@testing-library/react';
import type { Motion } from '../pet/motion';
import { usePetStore } from '../stores/petStore';
import { resetStores } from '../testing/fixtures';
import { setPetCatchUp } from './petPlace';
import { useBoxesInsideOnWalks } from './useBoxesInsideOnWalks';
import { useNativePetStore } from './useNativePet';
import { useOverlayViewStore } from './useOverlayView';

const pet = () => usePetStore.getState();
/** A walk of the always-out pet down to the bottom line of a 1920x1080 screen. */
const walkDown = { state: 'wandering', target: { x: 900, y: 952 } } as Motion;
const wander = (motion: Motion | null) => ({ currentMotion: () => motion, onStep: () => () => undefined });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'performance'] });
  resetStores();
  pet().setScreenSize(1920, 1080, 0, 0, 0, 1920, 1080);
  pet().setPetPosition(900, 0);
  // The board, placed below the pet at the top edge.
  useOverlayViewStore.getState().setAbove({ x: -50, y: 128, width: 220, height: 62 });
});
afterEach(() => {
  useNativePetStore.setState({ native: null });
  useOverlayViewStore.setState({ above: null });
  vi.useRealTimers();
});

describe('useBoxesInsideOnWalks', () => {
  it('catches up with the place of a pet the shell walks just as the board would leave the screen', () => {
    useNativePetStore.getState().setNative(true);
    const caughtUp = vi.fn();
    const stop = setPetCatchUp(caughtUp);
    const hook = renderHook(() => useBoxesInsideOnWalks(wander(walkDown)));
    // The board's bottom, 190 px under the pet's top, reaches 1080 once the pet is at 890: at 80 px/s.
    vi.advanceTimersByTime(890 / 80 * 1000 - 1);
    expect(caughtUp).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(caughtUp).toHaveBeenCalledTimes(1);
    hook.unmount();
    stop();
  });

  it.each([
    ['the page draws the pet', false, walkDown],
    ['the pet rests', true, { ...walkDown, state: 'resting' } as Motion],
    ['the walk ends before the board would leave', true, { ...walkDown, target: { x: 900, y: 400 } }],
  ])('asks nothing when %s', (_, native, motion) => {
    useNativePetStore.getState().setNative(native);
    const caughtUp = vi.fn();
    const stop = setPetCatchUp(caughtUp);
    const hook = renderHook(() => useBoxesInsideOnWalks(wander(motion)));
    vi.advanceTimersByTime(60000);
    expect(caughtUp).not.toHaveBeenCalled();
    hook.unmount();
    stop();
  });
});
