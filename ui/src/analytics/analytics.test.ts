import { STORAGE_KEYS } from '../storage/localStorage';
import { createAnalytics } from './analytics';
import { fakeClient, testConfig } from './fakeClient';

const config = testConfig;

describe('analytics', () => {
  afterEach(() => localStorage.clear());

  it('never starts the client without a project key', () => {
    const fake = fakeClient();
    const analytics = createAnalytics(fake.client, { ...config, key: '' });
    analytics.initAnalytics({ enabled: true, windowType: 'settings' });
    analytics.capture('tab_changed', { tab: 'pet' });
    analytics.setAnalyticsEnabled(false);
    expect(fake.calls).toEqual([]);
  });

  it('reports the first open once per machine, under one install id for both windows', () => {
    const first = fakeClient();
    createAnalytics(first.client, config).initAnalytics({ enabled: true, windowType: 'overlay' });
    const second = fakeClient();
    createAnalytics(second.client, config).initAnalytics({ enabled: true, windowType: 'settings' });

    expect(first.names('capture')).toEqual(['app_launched', 'app_first_open']);
    expect(second.names('capture')).toEqual(['app_launched']);
    const id = localStorage.getItem(STORAGE_KEYS.installId);
    expect(first.names('identify')).toEqual([id]);
    expect(second.names('identify')).toEqual([id]);
    expect(second.calls).toContainEqual(['register', expect.objectContaining({ window_type: 'settings', app_version: '0.2.2' })]);
  });

  it('with analytics off captures, identifies and registers nothing until switched on', () => {
    const fake = fakeClient();
    const analytics = createAnalytics(fake.client, config);
    analytics.initAnalytics({ enabled: false, windowType: 'settings' });
    analytics.capture('tab_changed');
    analytics.registerSuperProps({ language: 'en' });
    analytics.captureException('boom', { where: 'x' });
    expect(fake.calls).toEqual([['init', 'phc_test', { api_host: config.host, optedOut: true }]]);

    analytics.setAnalyticsEnabled(true);
    analytics.capture('tab_changed');
    expect(fake.calls.map((call) => call[0])).toEqual(['init', 'optIn', 'identify', 'register', 'capture']);

    analytics.setAnalyticsEnabled(false);
    analytics.capture('tab_changed');
    expect(fake.calls.map((call) => call[0]).slice(-1)).toEqual(['optOut']);
  });

  it('starts only once per page and wraps a non-error exception', () => {
    const fake = fakeClient();
    const analytics = createAnalytics(fake.client, config);
    analytics.initAnalytics({ enabled: true, windowType: 'settings' });
    analytics.initAnalytics({ enabled: true, windowType: 'settings' });
    expect(fake.names('init')).toHaveLength(1);
    analytics.captureException('bad value', { where: 'load' });
    const [, error, context] = fake.calls.find((call) => call[0] === 'captureException')!;
    expect((error as Error).message).toBe('bad value');
    expect(context).toEqual({ where: 'load' });
  });

  it('reports the page being hidden and shown again', () => {
    const fake = fakeClient();
    createAnalytics(fake.client, config).initAnalytics({ enabled: true, windowType: 'settings' });
    const visibility = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    document.dispatchEvent(new Event('visibilitychange'));
    visibility.mockReturnValue('visible');
    document.dispatchEvent(new Event('visibilitychange'));
    expect(fake.names('capture').slice(-2)).toEqual(['app_hidden', 'app_focused']);
  });
});
