import { STORAGE_KEYS } from '../storage/localStorage';
import { getStoredFirstTouchUtm, hasResolvedUtm, persistFirstTouchUtm, resolveInstallUtm } from './attribution';

function sink() {
  return { registerSuperProps: vi.fn(), capture: vi.fn(), setPersonPropertiesOnce: vi.fn() };
}

function answer(status: number, body: string) {
  return vi.fn(async () => new Response(body, { status }));
}

describe('install attribution', () => {
  afterEach(() => {
    localStorage.clear();
    vi.unstubAllGlobals();
  });

  it('sets the marker and asks nothing on a platform the service does not know', async () => {
    const fetch = answer(200, '{}');
    vi.stubGlobal('fetch', fetch);
    await resolveInstallUtm('https://api.example', 'linux', sink());
    expect(hasResolvedUtm()).toBe(true);
    expect(fetch).not.toHaveBeenCalled();
  });

  it('registers, reports and keeps the attribution the service returns', async () => {
    const fetch = answer(200, JSON.stringify({ utm: { source: 'fb', medium: '', campaign: 'tet' } }));
    vi.stubGlobal('fetch', fetch);
    const target = sink();
    await resolveInstallUtm('https://api.example', 'windows', target);

    expect(fetch).toHaveBeenCalledWith('https://api.example/api/utm/resolve', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: '{"platform":"windows"}',
    });
    const props = { first_touch_utm_source: 'fb', first_touch_utm_campaign: 'tet' };
    expect(target.registerSuperProps).toHaveBeenCalledWith(props);
    expect(target.capture).toHaveBeenCalledWith('install_ping', { ...props, platform: 'windows' });
    expect(target.setPersonPropertiesOnce).toHaveBeenCalledWith(props);
    expect(getStoredFirstTouchUtm()).toEqual({ source: 'fb', medium: '', campaign: 'tet' });
  });

  it.each([
    ['a failed status', answer(500, '{"utm":{"source":"fb"}}')],
    ['a body that is not JSON', answer(200, '<html>')],
    ['no utm member', answer(200, '{}')],
    ['a network failure', vi.fn(async () => Promise.reject(new TypeError('offline')))],
  ])('gives up quietly on %s', async (_, fetch) => {
    vi.stubGlobal('fetch', fetch);
    const target = sink();
    await resolveInstallUtm('https://api.example', 'macos', target);
    expect(target.capture).not.toHaveBeenCalled();
    expect(hasResolvedUtm()).toBe(true);
  });

  it('keeps the first stored record and replaces an unreadable one', () => {
    localStorage.setItem(STORAGE_KEYS.firstTouchUtm, 'not json');
    persistFirstTouchUtm({ source: 'a' });
    persistFirstTouchUtm({ source: 'b' });
    expect(getStoredFirstTouchUtm()).toEqual({ source: 'a' });
  });
});
