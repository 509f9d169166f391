import { STORAGE_KEYS } from '../storage/localStorage';
import { createSettingsStore } from '../stores/settingsStore';
import { createAnalytics } from './analytics';
import { fakeClient, testConfig } from './fakeClient';
import { followAnalyticsSetting } from './followSetting';

describe('followAnalyticsSetting', () => {
  afterEach(() => localStorage.clear());

  it("stops the overlay's client when the settings window switches analytics off, and restarts it", () => {
    const settings = createSettingsStore();
    const overlay = createSettingsStore();
    const fake = fakeClient();
    const overlayAnalytics = createAnalytics(fake.client, testConfig);
    overlayAnalytics.initAnalytics({ enabled: true, windowType: 'overlay' });
    followAnalyticsSetting(overlay, overlayAnalytics.setAnalyticsEnabled);
    const deliver = () =>
      window.dispatchEvent(
        new StorageEvent('storage', { key: STORAGE_KEYS.settings, newValue: localStorage.getItem(STORAGE_KEYS.settings) }),
      );

    settings.getState().setAnalyticsEnabled(false);
    deliver();
    fake.calls.length = 0;
    overlayAnalytics.capture('pet_fed');
    expect(fake.calls).toEqual([]);

    settings.getState().setLanguage('en'); // another setting leaves the client alone
    deliver();
    expect(fake.calls).toEqual([]);

    settings.getState().setAnalyticsEnabled(true);
    deliver();
    overlayAnalytics.capture('pet_fed');
    expect(fake.calls.map((call) => call[0])).toEqual(['optIn', 'capture']);
  });
});
