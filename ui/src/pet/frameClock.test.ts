import { clipFrameAt, onFrameTick, onFrameTickEnd, TICK_MS } from './frameClock';

describe('clipFrameAt', () => {
  it.each([
    ['the first frame at the start', 0, 12, 24, true, 0],
    ['one frame after 1/12 s', 1000 / 12, 12, 24, true, 1],
    ['just before the second frame', 83, 12, 24, true, 0],
    ['wraps when looping', 2000, 12, 24, true, 0],
    ['holds the last frame once over', 5000, 12, 24, false, 23],
    ['a 30 fps clip', 1000, 30, 45, false, 30],
    ['a clip of no frames shows its first', 500, 12, 0, true, 0],
    ['time before the start shows the first', -40, 12, 24, true, 0],
  ])('%s', (_, elapsed, rate, total, loop, expected) => {
    expect(clipFrameAt(elapsed, rate, total, loop)).toBe(expected);
  });
});

describe('onFrameTick', () => {
  const stops: (() => void)[] = [];
  const joined = (join: typeof onFrameTick) => (listener: (now: number) => void) => {
    const stop = join(listener);
    stops.push(stop);
    return stop;
  };
  const listen = joined(onFrameTick);
  const listenEnd = joined(onFrameTickEnd);
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    for (const stop of stops.splice(0)) stop();
    vi.useRealTimers();
  });

  it('gives every listener the same tick and stops when the last one leaves', () => {
    const a: number[] = [];
    const b: number[] = [];
    const stopA = listen((now) => a.push(now));
    const stopB = listen((now) => b.push(now));
    vi.advanceTimersByTime(1000);
    expect(a.length).toBeGreaterThanOrEqual(Math.floor(1000 / TICK_MS));
    expect(a.length).toBeLessThanOrEqual(Math.ceil(1000 / TICK_MS) + 1);
    expect(b).toEqual(a);
    for (let i = 1; i < a.length; i += 1) expect(Math.abs(a[i] - a[i - 1] - TICK_MS)).toBeLessThan(1);
    stopA();
    stopB();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('lets a listener leave from inside its own tick', () => {
    let ticks = 0;
    const stop = listen(() => {
      ticks += 1;
      if (ticks === 3) stop();
    });
    vi.advanceTimersByTime(1000);
    expect(ticks).toBe(3);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('calls the end listeners after every other listener of the tick, whenever they joined', () => {
    const calls: string[] = [];
    listenEnd(() => calls.push('measure'));
    listen(() => calls.push('step'));
    vi.advanceTimersByTime(1000);
    expect(calls.slice(0, 4)).toEqual(['step', 'measure', 'step', 'measure']);
  });

  it('keeps ticking for an end listener alone and stops when it leaves', () => {
    let ticks = 0;
    const stop = listenEnd(() => (ticks += 1));
    vi.advanceTimersByTime(1000);
    expect(ticks).toBeGreaterThan(1);
    stop();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('onFrameTick on a hidden page', () => {
  const visibility = vi.spyOn(document, 'visibilityState', 'get');
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    visibility.mockReturnValue('visible');
    vi.useRealTimers();
  });

  it('stops ticking while the page is hidden and resumes when it shows', () => {
    let ticks = 0;
    const stop = onFrameTick(() => (ticks += 1));
    vi.advanceTimersByTime(200);
    const shown = ticks;
    expect(shown).toBeGreaterThan(0);

    visibility.mockReturnValue('hidden');
    vi.advanceTimersByTime(1000);
    expect(ticks).toBe(shown + 1); // the tick already scheduled, then none
    expect(vi.getTimerCount()).toBe(0);

    visibility.mockReturnValue('visible');
    document.dispatchEvent(new Event('visibilitychange'));
    vi.advanceTimersByTime(1000);
    expect(ticks).toBeGreaterThan(shown + 10);
    stop();
    expect(vi.getTimerCount()).toBe(0);
  });
});
