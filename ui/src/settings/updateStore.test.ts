import { describe, expect, it } from 'vitest';
import { withFakeShell } from '../testing/fakeShell';
import { createUpdateStore, progressPercent, shouldCheckNow, UPDATE_CHECK_FOCUS_GAP_MS } from './updateStore';

describe('shouldCheckNow', () => {
  const minute = 60_000;
  it.each([
    ['never checked', 0, 5, true],
    ['29 minutes after', 1_000_000, 1_000_000 + 29 * minute, false],
    ['30 minutes after', 1_000_000, 1_000_000 + 30 * minute, true],
  ])('%s', (_, last, now, expected) => {
    expect(shouldCheckNow(last, now, UPDATE_CHECK_FOCUS_GAP_MS)).toBe(expected);
  });
});

describe('progressPercent', () => {
  it.each([
    [{ downloaded: 512, total: 2048 }, 25],
    [{ downloaded: 512, total: null }, null],
    [{ downloaded: 0, total: 0 }, null],
    [null, null],
  ])('%j gives %s', (progress, percent) => {
    expect(progressPercent(progress)).toBe(percent);
  });
});

describe('update store', () => {
  const shell = withFakeShell('settings');

  it('keeps an update found, and a failed check clears it and still counts as a check', async () => {
    const store = createUpdateStore();
    shell().on('check_for_update', () => ({ version: '0.3.0', notes: 'n' }));
    await store.getState().runCheck();
    expect(store.getState().updateInfo?.version).toBe('0.3.0');
    shell().on('check_for_update', () => {
      throw { code: 'UpdateError', message: 'offline' };
    });
    await store.getState().runCheck();
    expect(store.getState().updateInfo).toBeNull();
    expect(store.getState().lastCheckedAt).toBeGreaterThan(0);
  });

  it.each([
    ['an answer of no update', () => null, null],
    [
      'a build without update settings',
      () => {
        throw { code: 'UpdateError', message: 'Update error: updates are not set up in this build' };
      },
      'unavailable',
    ],
    [
      'a check that failed',
      () => {
        throw { code: 'UpdateError', message: 'Update error: Could not resolve host' };
      },
      'failed',
    ],
  ])('tells %s apart from being up to date', async (_, reply, problem) => {
    const store = createUpdateStore();
    shell().on('check_for_update', reply);
    await store.getState().runCheck();
    expect(store.getState().updateInfo).toBeNull();
    expect(store.getState().checkProblem).toBe(problem);
  });

  it('ignores a second install while one runs and records a failure for a retry', async () => {
    const store = createUpdateStore();
    let fail: (reason: unknown) => void = () => undefined;
    shell().on('install_update', () => new Promise((_, reject) => (fail = reject)));
    const first = store.getState().runInstall();
    await store.getState().runInstall();
    expect(shell().calls.filter((call) => call.command === 'install_update')).toHaveLength(1);
    expect(store.getState().isInstalling).toBe(true);
    fail({ code: 'UpdateError', message: 'bad signature' });
    await first;
    expect(store.getState()).toMatchObject({ isInstalling: false, installError: 'bad signature' });
  });
});
