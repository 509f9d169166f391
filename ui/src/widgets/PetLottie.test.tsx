import { act, render, screen } from '@testing-library/react';
import { useSettingsStore } from '../stores/settingsStore';
import { MascotReaction } from './MascotReaction';
import { PetLottie } from './PetLottie';

const destroy = vi.fn();
vi.mock('lottie-web/build/player/lottie_light', () => ({
  default: { loadAnimation: vi.fn(() => ({ destroy, setSubframe: vi.fn(), goToAndStop: vi.fn(), play: vi.fn() })) },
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
    expect(lottie.loadAnimation).toHaveBeenCalledWith(expect.objectContaining({ loop: true, autoplay: true, animationData: { v: '5' } }));
  });

  it('plays a one-shot clip without looping', async () => {
    vi.mocked(loadClip).mockResolvedValue({ v: '5' });
    render(<PetLottie path="/image/default/peek.json" size={64} loop={false} />);
    await act(async () => undefined);
    expect(lottie.loadAnimation).toHaveBeenCalledWith(expect.objectContaining({ loop: false, autoplay: true }));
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
