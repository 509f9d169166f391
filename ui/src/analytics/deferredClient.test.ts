import { deferredClient } from './deferredClient';
import { fakeClient } from './fakeClient';

describe('the deferred analytics client', () => {
  it('loads once, when the window is ready, and replays calls in order', async () => {
    const { client: loaded, calls } = fakeClient();
    let ready!: () => void;
    const load = vi.fn(() => Promise.resolve(loaded));
    const client = deferredClient(load, () => new Promise<void>((resolve) => (ready = resolve)));

    client.init('key', { api_host: 'https://a.example', optedOut: false });
    client.capture('app_launched', { window_type: 'overlay' });
    client.optOut();
    await Promise.resolve();
    expect(load).not.toHaveBeenCalled();

    ready();
    await vi.waitFor(() => expect(calls).toHaveLength(3));
    client.capture('later');
    await vi.waitFor(() => expect(calls).toHaveLength(4));
    expect(load).toHaveBeenCalledTimes(1);
    expect(calls).toEqual([
      ['init', 'key', { api_host: 'https://a.example', optedOut: false }],
      ['capture', 'app_launched', { window_type: 'overlay' }],
      ['optOut'],
      ['capture', 'later'],
    ]);
  });

  it('drops the calls when the client cannot load', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const client = deferredClient(() => Promise.reject(new Error('chunk failed')), () => Promise.resolve());
    client.capture('app_launched');
    await vi.waitFor(() => expect(error).toHaveBeenCalledWith('analytics client failed to load', expect.any(Error)));
    error.mockRestore();
  });
});
