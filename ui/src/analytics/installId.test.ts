import { STORAGE_KEYS } from '../storage/localStorage';
import { getOrCreateInstallId } from './installId';

describe('getOrCreateInstallId', () => {
  afterEach(() => {
    localStorage.clear();
    vi.unstubAllGlobals();
  });

  it('creates a UUID once and keeps it', () => {
    const id = getOrCreateInstallId();
    expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(getOrCreateInstallId()).toBe(id);
    expect(localStorage.getItem(STORAGE_KEYS.installId)).toBe(id);
  });

  it('makes an "anon-" id where the browser has no UUID source', () => {
    vi.useFakeTimers({ now: 1765700000000 });
    vi.stubGlobal('crypto', {});
    expect(getOrCreateInstallId()).toMatch(/^anon-1765700000000-[0-9a-z]+$/);
    vi.useRealTimers();
  });
});
