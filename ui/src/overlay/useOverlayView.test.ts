import { act, cleanup, renderHook } from '@testing-library/react';
import { useCelebrationStore } from '../stores/celebrationStore';
import { usePetStore } from '../stores/petStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores } from '../testing/fixtures';
import { useNativePetStore } from './useNativePet';
import { DIALOG_EXIT_MS, useOverlayView, useOverlayViewStore } from './useOverlayView';
import { SHADOW_MARGIN as M, WALK_ROOM as R, type ViewRect } from './viewRect';

const shell = withFakeShell('overlay');

/** The shell's answers to set_overlay_view, released by the test one at a time. */
function scriptShell() {
  const pending: (() => void)[] = [];
  shell().on('set_overlay_view', () => new Promise<null>((done) => pending.push(() => done(null))));
  const calls = () => shell().calls.filter((call) => call.command === 'set_overlay_view').map((call) => call.args as unknown as ViewRect & { followPet: boolean });
  /** The rectangles asked for in the overlay. */
  const asked = () => calls().map(({ followPet, ...rect }) => (followPet ? { ...rect, followPet } : rect));
  const answer = async () => {
    await act(async () => pending.shift()?.());
  };
  return { asked, answer };
}

const origin = () => useOverlayViewStore.getState().origin;
const roomy = 120 + 2 * (M + R);
/** The view first asked for a pet at (x, y): room on every side. */
const roomAround = (x: number, y: number) => ({ x: x - M - R, y: y - M - R, width: roomy, height: roomy });
/** Whether `rect` shows the pet's box at (x, y) with its shadows. */
const holds = (rect: ViewRect, x: number, y: number) =>
  rect.x <= x - M && rect.y <= y - M && rect.x + rect.width >= x + 120 + M && rect.y + rect.height >= y + 120 + M;

describe('useOverlayView', () => {
  // Unmounted while the shell is still there: unmounting asks it for the whole overlay.
  afterEach(cleanup);
  beforeEach(() => {
    resetStores();
    useCelebrationStore.setState({ queue: [] });
    useOverlayViewStore.setState({ origin: { x: 0, y: 0 }, above: null });
    usePetStore.getState().setPetPosition(800, 600);
    useNativePetStore.setState({ native: null });
  });

  it('shrinks to the pet and its room only once the shell has; a step in the room moves only the drawing', async () => {
    const { asked, answer } = scriptShell();
    renderHook(() => useOverlayView(null));
    expect(asked()).toEqual([roomAround(800, 600)]);
    expect(origin()).toEqual({ x: 0, y: 0 });
    await answer();
    expect(origin()).toEqual({ x: 800 - M - R, y: 600 - M - R });

    act(() => usePetStore.getState().setPetPosition(800 + R - 0.4, 600 - R));
    expect(asked()).toHaveLength(1);
    expect(origin()).toEqual({ x: 800 - M - R, y: 600 - M - R });

    // Past the room: drawn for the moved view at once, which has the room ahead of the pet.
    act(() => usePetStore.getState().setPetPosition(800 + R + 1, 600));
    expect(asked()).toHaveLength(2);
    expect(asked()[1]).toEqual({ ...roomAround(800, 600), x: 800 + R + 1 - M });
    expect(origin()).toEqual({ x: 800 + R + 1 - M, y: 600 - M - R });
  });

  it('sends one request at a time and then only the latest rectangle', async () => {
    const { asked, answer } = scriptShell();
    renderHook(() => useOverlayView(null));
    await answer();
    for (const x of [1000, 1300, 1600]) act(() => usePetStore.getState().setPetPosition(x, 600));
    expect(asked().map((rect) => rect.x)).toEqual([800 - M - R, 1000 - M]);
    await answer();
    expect(asked().map((rect) => rect.x)).toEqual([800 - M - R, 1000 - M, 1600 - M]);
    await answer();
    expect(origin()).toEqual({ x: 1600 - M, y: 600 - M - R });
  });

  it.each([
    ['the word pop-up', () => usePetStore.getState().openWordPopup(), () => usePetStore.getState().closeWordPopup()],
    ['a celebration', () => useCelebrationStore.getState().enqueueLevelUp(3), () => useCelebrationStore.getState().dismiss()],
  ])('%s takes the whole overlay, and gives it back after its exit', async (_, open, close) => {
    vi.useFakeTimers();
    try {
      const { asked, answer } = scriptShell();
      renderHook(() => useOverlayView(null));
      await answer();
      act(open);
      // Drawn for the whole overlay before it grows, so nothing shows misplaced.
      expect(origin()).toEqual({ x: 0, y: 0 });
      expect(asked().at(-1)).toEqual({ x: 0, y: 0, width: 1920, height: 1080 });
      await answer();
      act(close);
      await act(async () => vi.advanceTimersByTime(DIALOG_EXIT_MS - 10));
      expect(asked()).toHaveLength(2);
      await act(async () => vi.advanceTimersByTime(20));
      expect(asked().at(-1)).toEqual(roomAround(800, 600));
      expect(origin()).toEqual({ x: 0, y: 0 });
      await answer();
      expect(origin()).toEqual({ x: 800 - M - R, y: 600 - M - R });
    } finally {
      vi.useRealTimers();
    }
  });

  it('follows a peek and gives the whole overlay back when unmounted', async () => {
    const { asked, answer } = scriptShell();
    const { rerender, unmount } = renderHook(({ peek }) => useOverlayView(peek), {
      initialProps: { peek: null as { x: number; y: number; facingLeft: boolean } | null },
    });
    await answer();
    rerender({ peek: { x: 1000, y: 500, facingLeft: false } });
    expect(holds(asked().at(-1) as unknown as ViewRect, 1000, 500)).toBe(true);
    await answer();
    unmount();
    expect(asked().at(-1)).toEqual({ x: 0, y: 0, width: 1920, height: 1080 });
    expect(origin()).toEqual({ x: 0, y: 0 });
  });

  it('while the shell draws the pet, asks once for a view around it that the shell moves with it', async () => {
    vi.useFakeTimers();
    try {
      const { asked, answer } = scriptShell();
      renderHook(() => useOverlayView(null));
      await answer();
      act(() => useNativePetStore.getState().setNative(true));
      const around = { x: -M, y: -M, width: 120 + 2 * M, height: 120 + 2 * M, followPet: true };
      expect(asked().at(-1)).toEqual(around);
      await answer();
      expect(origin()).toEqual({ x: 800 - M, y: 600 - M });
      // A walk, even far: no request, the origin keeps up; fitted into the overlay at its edge.
      for (const [x, y] of [[803.4, 600], [1500, 600], [1900, 1000]]) act(() => usePetStore.getState().setPetPosition(x, y));
      expect(asked()).toHaveLength(2);
      expect(origin()).toEqual({ x: 1920 - 120 - 2 * M, y: 1080 - 120 - 2 * M });
      act(() => usePetStore.getState().setPetPosition(1000, 600));
      // What floats above the pet grows the view around it.
      act(() => useOverlayViewStore.getState().setAbove({ x: -20, y: -60, width: 160, height: 50 }));
      expect(asked().at(-1)).toEqual({ x: -20 - M, y: -60 - M, width: 160 + 2 * M, height: 180 + 2 * M, followPet: true });
      await answer();
      // A dialog takes the whole overlay, in the overlay's coordinates.
      act(() => usePetStore.getState().openWordPopup());
      expect(asked().at(-1)).toEqual({ x: 0, y: 0, width: 1920, height: 1080 });
    } finally {
      vi.useRealTimers();
    }
  });
});
