import { act, render, screen } from '@testing-library/react';
import { useSettingsStore } from '../stores/settingsStore';
import { MascotReaction } from './MascotReaction';
import { PetLottie } from './PetLottie';

const destroy = vi.fn();
// A 2 s clip at 12 frames a second.
const goToAndStop = vi.fn();
vi.mock('lottie-web/build/player/lottie_light', () => ({
  default: { loadAnimation: vi.fn(() => ({ destroy, goToAndStop, frameRate: 12, totalFrames: 24 })) },
}));
vi.mock('./clipLoader', () => ({ loadClip: vi.fn() }));
const { loadClip } = await import('./clipLoader');
const lottie = (await import('lottie-web/build/player/lottie_light')).default;

function deferred() {
  let resolve: (value: unknown) => void = () => undefined;
  let reject: (reason: unknown) => void = () => undefined;
  const promise = new Promise((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

describe('PetLottie', () => {
  beforeEach(() => vi.clearAllMocks());

  it('shows the fallback until the clip plays, then plays it looping', async () => {
    const clip = deferred();
    vi.mocked(loadClip).mockReturnValue(clip.promise);
    render(<PetLottie path="/image/duck/happy.json" size={64} fallback={<span>waiting</span>} />);
    expect(screen.getByText('waiting')).toBeInTheDocument();
    await act(async () => clip.resolve({ v: '5' }));
    expect(screen.queryByText('waiting')).toBeNull();
    expect(lottie.loadAnimation).toHaveBeenCalledWith(expect.objectContaining({ loop: true, autoplay: false, animationData: { v: '5' } }));
  });

  describe('on the frame clock', () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    /** The frames drawn while `ms` pass, after the first one. */
    async function framesOver(ms: number) {
      await act(async () => undefined);
      goToAndStop.mockClear();
      await act(async () => vi.advanceTimersByTime(ms));
      return goToAndStop.mock.calls.map(([frame]) => frame as number);
    }

    it.each([
      ['a looping clip wraps after its last frame', true, 2500, [...Array.from({ length: 23 }, (_, i) => i + 1), 0, 1, 2, 3, 4, 5, 6]],
      ['a one-shot clip holds its last frame', false, 2500, Array.from({ length: 23 }, (_, i) => i + 1)],
    ])('%s, each frame drawn once', async (_, loop, ms, expected) => {
      vi.mocked(loadClip).mockResolvedValue({ v: '5' });
      render(<PetLottie path="/image/default/walk.json" size={64} loop={loop} />);
      const frames = await framesOver(ms);
      expect(frames.slice(0, expected.length)).toEqual(expected);
      if (!loop) {
        expect(frames).toEqual(expected);
        expect(vi.getTimerCount()).toBe(0);
      }
    });

    it('a paused clip stays on its first frame and sets no timer', async () => {
      vi.mocked(loadClip).mockResolvedValue({ v: '5' });
      const { rerender } = render(<PetLottie path="/image/default/sleeping.json" size={64} paused />);
      expect(await framesOver(1000)).toEqual([]);
      expect(vi.getTimerCount()).toBe(0);
      rerender(<PetLottie path="/image/default/sleeping.json" size={64} paused={false} />);
      expect((await framesOver(500)).length).toBeGreaterThan(0);
    });
  });

  it('keeps the fallback when the clip cannot be read', async () => {
    vi.mocked(loadClip).mockRejectedValue(new Error('missing'));
    render(<PetLottie path="/image/duck/none.json" size={64} fallback={<span>still here</span>} />);
    await act(async () => undefined);
    expect(screen.getByText('still here')).toBeInTheDocument();
  });

  it('ignores the answer for an old path', async () => {
    const old = deferred();
    const fresh = deferred();
    vi.mocked(loadClip).mockReturnValueOnce(old.promise).mockReturnValueOnce(fresh.promise);
    const { rerender } = render(<PetLottie path="/a.json" size={64} />);
    rerender(<PetLottie path="/b.json" size={64} />);
    await act(async () => old.resolve({ clip: 'a' }));
    expect(lottie.loadAnimation).not.toHaveBeenCalled();
    await act(async () => fresh.resolve({ clip: 'b' }));
    expect(lottie.loadAnimation).toHaveBeenCalledWith(expect.objectContaining({ animationData: { clip: 'b' } }));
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
