import { IPC_TIMEOUT_MS, withTimeout } from './timeout';

describe('withTimeout', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('rejects with the time-out text when the command outlives the limit', async () => {
    let answer: (value: string) => void = () => undefined;
    const command = new Promise<string>((resolve) => (answer = resolve));
    const raced = withTimeout(command);
    const outcome = expect(raced).rejects.toThrow('IPC call timed out after 10000ms');
    await vi.advanceTimersByTimeAsync(IPC_TIMEOUT_MS);
    await outcome;
    answer('late');
    await expect(command).resolves.toBe('late');
  });

  it('uses the given limit in the message', async () => {
    const raced = withTimeout(new Promise(() => undefined), 3000);
    const outcome = expect(raced).rejects.toThrow('IPC call timed out after 3000ms');
    await vi.advanceTimersByTimeAsync(3000);
    await outcome;
  });

  it('passes an earlier answer or failure through and clears its timer', async () => {
    await expect(withTimeout(Promise.resolve(5))).resolves.toBe(5);
    await expect(withTimeout(Promise.reject('boom'))).rejects.toBe('boom');
    expect(vi.getTimerCount()).toBe(0);
  });
});
