import { act, renderHook } from '@testing-library/react';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { resetStores } from '../testing/fixtures';
import { catchUpPetPlace } from './petPlace';
import { useNativePetStore } from './useNativePet';
import { useWander } from './useWander';

const pet = () => usePetStore.getState();
const ignore = () => undefined;
const half = () => 0.5;

/** A mode 1 pet standing at (600, 900) after its rise, the shell drawing it. */
function walkingPet() {
  useSettingsStore.getState().setPetMode('mode1');
  pet().setPetPhase('wandering');
  pet().setPetPosition(600, 900);
  useNativePetStore.getState().setNative(true);
  pet().markInitialPlacementReady();
  let draws = 0;
  const stop = usePetStore.subscribe((state, previous) => {
    if (state.petX !== previous.petX || state.petY !== previous.petY) draws += 1;
  });
  const hook = renderHook(() => useWander(ignore, ignore, half));
  return { hook, moves: () => draws, stop };
}

/** Advances to the moment the pet has set off on its first walk. */
function untilWalking(wander: ReturnType<typeof walkingPet>['hook']) {
  for (let i = 0; i < 100 && wander.result.current.motionState() !== 'wandering'; i += 1) act(() => void vi.advanceTimersByTime(100));
  expect(wander.result.current.motionState()).toBe('wandering');
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'performance'] });
  resetStores();
});
afterEach(() => {
  useNativePetStore.setState({ native: null });
  vi.useRealTimers();
});

describe('the page while the shell walks the pet', () => {
  it('steps only when the machine decides, and is brought up to now when asked', () => {
    const { hook, moves, stop } = walkingPet();
    untilWalking(hook);
    const start = { x: pet().petX, y: pet().petY };
    const before = moves();
    act(() => void vi.advanceTimersByTime(500));
    expect(moves()).toBe(before); // nothing for the walk's own steps
    act(() => catchUpPetPlace());
    expect(Math.hypot(pet().petX - start.x, pet().petY - start.y)).toBeCloseTo(40, 0);
    // A whole minute of walks and rests wakes the page a few times a walk, not twelve times a second.
    const minute = moves();
    act(() => void vi.advanceTimersByTime(60000));
    expect(moves() - minute).toBeLessThan(60);
    stop();
  });

  it('walks a pet put elsewhere mid-walk on from its new place, and says it was placed', () => {
    const { hook, stop } = walkingPet();
    untilWalking(hook);
    const placements = hook.result.current.placements();
    act(() => pet().setPetPosition(300, 700));
    expect(hook.result.current.placements()).toBe(placements + 1);
    act(() => void vi.advanceTimersByTime(500));
    act(() => catchUpPetPlace());
    expect(Math.hypot(pet().petX - 300, pet().petY - 700)).toBeCloseTo(40, 0);
    stop();
  });

  it('leaves a dropped pet where it was dropped, however long it was held', () => {
    const { hook, stop } = walkingPet();
    untilWalking(hook);
    act(() => {
      hook.result.current.dragging.current = true;
      pet().setPetPosition(300, 700);
    });
    act(() => void vi.advanceTimersByTime(3000));
    act(() => {
      hook.result.current.dragging.current = false;
      pet().setPetPosition(300, 700);
    });
    expect({ x: pet().petX, y: pet().petY }).toEqual({ x: 300, y: 700 });
    act(() => catchUpPetPlace());
    expect(Math.hypot(pet().petX - 300, pet().petY - 700)).toBeLessThan(1);
    stop();
  });
});

describe('the first place at start', () => {
  it.each([
    ['the page draws it', false],
    ['the shell draws it', true],
  ])('keeps a pet asleep at start on its loaded place from before it is shown on (%s)', (_, native) => {
    useSettingsStore.getState().setPetMode('mode2');
    useNativePetStore.getState().setNative(native);
    pet().setPetPosition(700, 640);
    const places = new Set<string>();
    const stop = usePetStore.subscribe((state) => void places.add(`${state.petX} ${state.petY}`));
    const hook = renderHook(() => useWander(ignore, ignore, half));
    expect(hook.result.current.started).toBe(false);
    act(() => pet().markInitialPlacementReady());
    expect(hook.result.current.started).toBe(true);
    act(() => void vi.advanceTimersByTime(3000));
    expect([...places]).toEqual(['700 640']);
    stop();
  });
});
