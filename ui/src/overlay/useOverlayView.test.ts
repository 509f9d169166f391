import { act, cleanup, renderHook } from '@testing-library/react';
import { useCelebrationStore } from '../stores/celebrationStore';
import { usePetStore } from '../stores/petStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores } from '../testing/fixtures';
import { DIALOG_EXIT_MS, useOverlayView, useOverlayViewStore } from './useOverlayView';
import { SHADOW_MARGIN } from './viewRect';

const shell = withFakeShell('overlay');

/** The shell's answers to set_overlay_view, released by the test one at a time. */
function scriptShell() {
  const pending: (() => void)[] = [];
  shell().on('set_overlay_view', () => new Promise<null>((done) => pending.push(() => done(null))));
  const asked = () => shell().calls.filter((call) => call.command === 'set_overlay_view').map((call) => call.args);
  const answer = async () => {
    await act(async () => pending.shift()?.());
  };
  return { asked, answer };
}

const origin = () => useOverlayViewStore.getState().origin;
const petBoxAt = (x: number, y: number) => ({ x: x - SHADOW_MARGIN, y: y - SHADOW_MARGIN });

describe('useOverlayView', () => {
  // Unmounted while the shell is still there: unmounting asks it for the whole overlay.
  afterEach(cleanup);
  beforeEach(() => {
    resetStores();
    useCelebrationStore.setState({ queue: [] });
    useOverlayViewStore.setState({ origin: { x: 0, y: 0 }, above: null });
    usePetStore.getState().setPetPosition(800, 600);
  });

  it('shrinks to the pet only once the shell has, then moves the origin with each step', async () => {
    const { asked, answer } = scriptShell();
    renderHook(() => useOverlayView(null));
    expect(asked()).toEqual([{ ...petBoxAt(800, 600), width: expect.any(Number), height: expect.any(Number) }]);
    expect(origin()).toEqual({ x: 0, y: 0 });
    await answer();
    expect(origin()).toEqual(petBoxAt(800, 600));

    // A step draws for the moved view at once: the pet stays where it is in the page.
    act(() => usePetStore.getState().setPetPosition(803.4, 600));
    expect(origin()).toEqual(petBoxAt(803, 600));
    expect(asked()).toHaveLength(2);
  });

  it('sends one request at a time and then only the latest rectangle', async () => {
    const { asked, answer } = scriptShell();
    renderHook(() => useOverlayView(null));
    await answer();
    for (const x of [810, 820, 830]) act(() => usePetStore.getState().setPetPosition(x, 600));
    expect(asked().map((rect) => rect.x)).toEqual([petBoxAt(800, 0).x, petBoxAt(810, 0).x]);
    await answer();
    expect(asked().map((rect) => rect.x)).toEqual([petBoxAt(800, 0).x, petBoxAt(810, 0).x, petBoxAt(830, 0).x]);
    await answer();
    expect(origin()).toEqual(petBoxAt(830, 600));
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
      expect(asked().at(-1)).toMatchObject(petBoxAt(800, 600));
      expect(origin()).toEqual({ x: 0, y: 0 });
      await answer();
      expect(origin()).toEqual(petBoxAt(800, 600));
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
    expect(asked().at(-1)).toMatchObject(petBoxAt(1000, 500));
    await answer();
    unmount();
    expect(asked().at(-1)).toEqual({ x: 0, y: 0, width: 1920, height: 1080 });
    expect(origin()).toEqual({ x: 0, y: 0 });
  });
});
