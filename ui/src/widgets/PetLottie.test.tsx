import { act, render, screen } from '@testing-library/react';
import { useSettingsStore } from '../stores/settingsStore';
import { MascotReaction } from './MascotReaction';
import { LIVELY_MS, PetLottie, REST_MS } from './PetLottie';

// A 2 s clip at 12 frames a second; the frame it last drew is what a copy of its canvas holds.
let playerFrame = -1;
const destroy = vi.fn();
const goToAndStop = vi.fn((frame: number) => void (playerFrame = frame));
vi.mock('lottie-web/build/player/lottie_light_canvas', () => ({
  default: { loadAnimation: vi.fn(() => ({ destroy, goToAndStop, frameRate: 12, totalFrames: 24, isLoaded: true })) },
}));
vi.mock('./clipLoader', () => ({ loadClip: vi.fn() }));
const { loadClip } = await import('./clipLoader');
const lottie = (await import('lottie-web/build/player/lottie_light_canvas')).default;

// jsdom has no canvas: every canvas gets a pen that records the pixels put on it, and the pixels
// read from the player's canvas name the frame it last drew.
interface Pixels {
  frame: number;
}
const pens = new Map<HTMLCanvasElement, { canvas: HTMLCanvasElement; getImageData: () => Pixels; putImageData: ReturnType<typeof vi.fn> }>();
function penOf(canvas: HTMLCanvasElement) {
  if (!pens.has(canvas)) pens.set(canvas, { canvas, getImageData: () => ({ frame: playerFrame }), putImageData: vi.fn() });
  return pens.get(canvas);
}

/** The frames the shown canvas drew, in order. */
function framesShown(container: HTMLElement): number[] {
  const canvas = container.querySelector('canvas');
  return canvas ? (pens.get(canvas)?.putImageData.mock.calls.map(([pixels]) => (pixels as Pixels).frame) ?? []) : [];
}

function deferred() {
  let resolve: (value: unknown) => void = () => undefined;
  let reject: (reason: unknown) => void = () => undefined;
  const promise = new Promise((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

describe('PetLottie', () => {
  beforeEach(() => {
    vi.clearAllMocks();
    pens.clear();
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (this: HTMLCanvasElement) {
      return penOf(this) as unknown as CanvasRenderingContext2D;
    });
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('shows the fallback until the first frame is drawn at the device pixels it covers', async () => {
    vi.stubGlobal('devicePixelRatio', 2);
    const clip = deferred();
    vi.mocked(loadClip).mockReturnValue(clip.promise);
    const { container } = render(<PetLottie path="/image/duck/happy.json" size={64} fallback={<span>waiting</span>} />);
    expect(screen.getByText('waiting')).toBeInTheDocument();
    expect(container.querySelector('canvas')).not.toBeVisible();
    await act(async () => clip.resolve({ v: '5' }));
    expect(screen.queryByText('waiting')).toBeNull();
    expect(lottie.loadAnimation).toHaveBeenCalledWith(expect.objectContaining({ renderer: 'canvas', autoplay: false, animationData: { v: '5' } }));
    const canvas = container.querySelector('canvas');
    expect(canvas).toBeVisible();
    expect([canvas?.width, canvas?.height]).toEqual([128, 128]);
    expect(framesShown(container)).toEqual([0]);
  });

  describe('on the frame clock', () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    it.each([
      ['a looping clip wraps after its last frame', true, 2500, [...Array.from({ length: 24 }, (_, i) => i), 0, 1, 2, 3, 4, 5, 6]],
      ['a one-shot clip holds its last frame', false, 2500, Array.from({ length: 24 }, (_, i) => i)],
    ])('%s, the player drawing each frame once', async (_, loop, ms, expected) => {
      vi.mocked(loadClip).mockResolvedValue({ v: '5' });
      const { container } = render(<PetLottie path="/image/default/walk.json" size={64} loop={loop} restsWhenIdle={false} />);
      await act(async () => undefined);
      await act(async () => vi.advanceTimersByTime(ms));
      expect(framesShown(container)).toEqual(expected);
      expect(goToAndStop.mock.calls.map(([frame]) => frame)).toEqual(Array.from({ length: 24 }, (_, i) => i));
      // Every frame kept: the player is freed.
      expect(destroy).toHaveBeenCalledTimes(1);
      if (!loop) expect(vi.getTimerCount()).toBe(0);
    });

    it('a clip slowed to 4 frames a second still loops, drawing every third of its 12 a second', async () => {
      vi.mocked(loadClip).mockResolvedValue({ v: '5' });
      const { container } = render(<PetLottie path="/image/default/sleeping.json" size={64} maxFrameRate={4} restsWhenIdle={false} />);
      await act(async () => undefined);
      await act(async () => vi.advanceTimersByTime(2800));
      expect(framesShown(container)).toEqual([0, 3, 6, 9, 12, 15, 18, 21, 0, 3, 6, 9]);
    });
  });

  describe('left alone', () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());
    const advance = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));

    it('rests on its first frame after LIVELY_MS, plays one loop every REST_MS and at once on input', async () => {
      vi.mocked(loadClip).mockResolvedValue({ v: '5' });
      const { container } = render(<PetLottie path="/image/default/hi.json" size={64} />);
      await act(async () => undefined);
      // A 2 s clip: the loop that would start LIVELY_MS after the start does not.
      await advance(LIVELY_MS + 100);
      const rested = framesShown(container);
      expect(rested.length).toBe(1 + (LIVELY_MS / 2000) * 24);
      expect(rested.at(-1)).toBe(0);
      await advance(REST_MS - 1000);
      expect(framesShown(container)).toHaveLength(rested.length);
      expect(vi.getTimerCount()).toBe(1); // the wake only: no frame ticks
      await advance(2000);
      expect(framesShown(container).length).toBeGreaterThan(rested.length);
      await advance(1000); // one loop (2 s), then at rest again
      const replayed = framesShown(container).length;
      await advance(5000);
      expect(framesShown(container)).toHaveLength(replayed);
      act(() => void window.dispatchEvent(new Event('pointermove')));
      await advance(500);
      expect(framesShown(container).slice(replayed)).toEqual([1, 2, 3, 4, 5, 6]);
    });

    it('keeps playing with restsWhenIdle false', async () => {
      vi.mocked(loadClip).mockResolvedValue({ v: '5' });
      const { container } = render(<PetLottie path="/image/default/walk.json" size={64} restsWhenIdle={false} />);
      await act(async () => undefined);
      await advance(LIVELY_MS + REST_MS);
      expect(framesShown(container).length).toBeGreaterThan(((LIVELY_MS + REST_MS) / 1000) * 11);
    });
  });

  it.each([
    ['the clip cannot be read', () => vi.mocked(loadClip).mockRejectedValue(new Error('missing'))],
    [
      'the player cannot read it',
      () => {
        vi.mocked(loadClip).mockResolvedValue({ v: '5' });
        vi.mocked(lottie.loadAnimation).mockImplementationOnce(() => {
          throw new Error('bad clip');
        });
      },
    ],
  ])('keeps the fallback when %s', async (_, arrange) => {
    arrange();
    render(<PetLottie path="/image/duck/none.json" size={64} fallback={<span>still here</span>} />);
    await act(async () => undefined);
    expect(screen.getByText('still here')).toBeInTheDocument();
  });

  it('ignores the answer for an old path and frees the player of a clip it leaves', async () => {
    const old = deferred();
    const fresh = deferred();
    vi.mocked(loadClip).mockReturnValueOnce(old.promise).mockReturnValueOnce(fresh.promise).mockResolvedValue({ clip: 'c' });
    const { rerender } = render(<PetLottie path="/a.json" size={64} />);
    rerender(<PetLottie path="/b.json" size={64} />);
    await act(async () => old.resolve({ clip: 'a' }));
    expect(lottie.loadAnimation).not.toHaveBeenCalled();
    await act(async () => fresh.resolve({ clip: 'b' }));
    expect(lottie.loadAnimation).toHaveBeenCalledWith(expect.objectContaining({ animationData: { clip: 'b' } }));
    expect(destroy).not.toHaveBeenCalled();
    rerender(<PetLottie path="/c.json" size={64} />);
    await act(async () => undefined);
    expect(destroy).toHaveBeenCalledTimes(1);
  });
});

describe('MascotReaction', () => {
  it.each([
    ['happy', 'happy', '🥳'],
    ['thinking', 'learning', '🤔'],
    ['sad', 'hungry', '🥺'],
    ['idle', 'idle', '🐾'],
  ] as const)('%s plays the %s clip of the selected pet, %s meanwhile', (emotion, clip, emoji) => {
    vi.mocked(loadClip).mockReturnValue(new Promise(() => undefined));
    useSettingsStore.getState().setSelectedPetId('otter');
    const { container } = render(<MascotReaction emotion={emotion} size={100} />);
    expect(loadClip).toHaveBeenLastCalledWith(`/image/otter/${clip}.json`);
    expect(container.textContent).toBe(emoji);
  });

  it('takes the default pet for an unknown id', () => {
    useSettingsStore.getState().setSelectedPetId('dragon');
    render(<MascotReaction />);
    expect(loadClip).toHaveBeenLastCalledWith('/image/default/carry.json');
  });
});
