import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { act, cleanup, renderHook } from '@testing-library/react';
import { withFakeShell } from '../testing/fakeShell';
import { TICK_MS } from '../pet/frameClock';
import { BOXES, SHAPED_CLASS, useOverlayShape } from './useOverlayShape';
import { useOverlayViewStore } from './useOverlayView';

const shell = withFakeShell('overlay');

/** A bubble above the pet standing at `box` in the view. */
function bubbleAt(box: { left: number; top: number; width: number; height: number }) {
  document.body.innerHTML = '<div class="desktop-overlay"><div class="pet"><div class="pet-above"><div class="speech-bubble"></div></div></div></div>';
  const bubble = document.querySelector<HTMLElement>('.speech-bubble')!;
  bubble.getBoundingClientRect = () => ({ ...box, x: box.left, y: box.top, right: box.left + box.width, bottom: box.top + box.height, toJSON: () => box });
  return bubble;
}

const shapes = () => shell().calls.filter((call) => call.command === 'set_overlay_shape').map((call) => call.args.rects);
const tick = () => act(() => vi.advanceTimersByTime(TICK_MS + 1));

describe('useOverlayShape', () => {
  afterEach(() => {
    cleanup();
    document.documentElement.classList.remove(SHAPED_CLASS);
    vi.useRealTimers();
    document.body.innerHTML = '';
  });
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'performance'] });
    useOverlayViewStore.setState({ origin: { x: 300, y: 500 }, above: null });
  });

  it('reports what is drawn in overlay coordinates, only when it changed, one request at a time', async () => {
    const answers: ((value: { shaped: boolean }) => void)[] = [];
    shell().on('set_overlay_shape', () => new Promise((done) => answers.push(done)));
    const bubble = bubbleAt({ left: 10, top: 20, width: 100, height: 40 });
    renderHook(() => useOverlayShape());
    await tick();
    expect(shapes()).toEqual([[310, 520, 100, 40]]);
    await tick();
    expect(shapes()).toHaveLength(1); // nothing changed
    // Two changes while the shell has not answered: only the latest follows the answer.
    bubble.getBoundingClientRect = () => new DOMRect(12, 20, 100, 40);
    await tick();
    bubble.getBoundingClientRect = () => new DOMRect(14, 20, 100, 40);
    await tick();
    expect(shapes()).toHaveLength(1);
    await act(async () => answers.shift()?.({ shaped: true }));
    expect(shapes()).toEqual([[310, 520, 100, 40], [314, 520, 100, 40]]);
    expect(document.documentElement.classList.contains(SHAPED_CLASS)).toBe(true);
  });

  it('reports a change made between two ticks at once, before the next tick', async () => {
    shell().on('set_overlay_shape', () => ({ shaped: true }));
    const bubble = bubbleAt({ left: 10, top: 20, width: 100, height: 40 });
    renderHook(() => useOverlayShape());
    await tick();
    await act(async () => undefined);
    expect(shapes()).toEqual([[310, 520, 100, 40]]);
    await act(async () => bubble.remove());
    expect(shapes()).toEqual([[310, 520, 100, 40], []]);
  });

  it('stops measuring once the shell says a compositor shows the overlay whole, until one stops', async () => {
    let shaped = false;
    shell().on('set_overlay_shape', () => ({ shaped }));
    const bubble = bubbleAt({ left: 0, top: 0, width: 50, height: 50 });
    renderHook(() => useOverlayShape());
    await tick();
    await act(async () => undefined);
    bubble.getBoundingClientRect = () => new DOMRect(5, 5, 50, 50);
    await tick();
    await tick();
    expect(shapes()).toHaveLength(1);
    expect(document.documentElement.classList.contains(SHAPED_CLASS)).toBe(false);
    // The shell, its compositor gone, shows nothing until it hears the shape, unchanged or not.
    shaped = true;
    act(() => shell().fire('app://compositor-changed', { running: false }));
    await tick();
    expect(shapes()).toEqual([[300, 500, 50, 50], [305, 505, 50, 50]]);
    expect(document.documentElement.classList.contains(SHAPED_CLASS)).toBe(true);
    shaped = false;
    act(() => shell().fire('app://compositor-changed', { running: true }));
    await tick();
    expect(shapes()).toHaveLength(3);
    expect(document.documentElement.classList.contains(SHAPED_CLASS)).toBe(false);
  });

  it('has the style sheet draw square exactly the boxes it cuts the overlay to', () => {
    const overlayStyles = readFileSync(join(__dirname, '../styles/overlay.css'), 'utf8');
    const rule = overlayStyles.match(new RegExp(`html\\.${SHAPED_CLASS} :is\\(([^)]*)\\)\\s*\\{\\s*border-radius: 0`));
    expect(rule?.[1]).toBe(BOXES);
  });
});
