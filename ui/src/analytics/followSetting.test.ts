import { STORAGE_KEYS } from '../storage/localStorage';
import { createSettingsStore } from '../stores/settingsStore';
import { createAnalytics, type AnalyticsClient } from './analytics';
import { followAnalyticsSetting } from './followSetting';

function recordingClient(calls: string[]): AnalyticsClient {
  const record = (name: string) => () => void calls.push(name);
  return {
    init: record('init'),
    identify: record('identify'),
    register: record('register'),
    capture: record('capture'),
    captureException: record('captureException'),
    setPersonPropertiesOnce: record('setPersonPropertiesOnce'),
    optIn: record('optIn'),
    optOut: record('optOut'),
  };
}

describe('followAnalyticsSetting', () => {
  afterEach(() => localStorage.clear());

  it("stops the overlay's client when the settings window switches analytics off, and restarts it", () => {
    const settings = createSettingsStore();
    const overlay = createSettingsStore();
    const calls: string[] = [];
    const overlayAnalytics = createAnalytics(recordingClient(calls), {
      key: 'phc_test',
      host: 'https://ingest.example',
      apiBase: '',
    });
    overlayAnalytics.initAnalytics({ enabled: true, windowType: 'overlay' });
    followAnalyticsSetting(overlay, overlayAnalytics.setAnalyticsEnabled);
    const deliver = () =>
      window.dispatchEvent(
        new StorageEvent('storage', { key: STORAGE_KEYS.settings, newValue: localStorage.getItem(STORAGE_KEYS.settings) }),
      );

    settings.getState().setAnalyticsEnabled(false);
    deliver();
    calls.length = 0;
    overlayAnalytics.capture('pet_fed');
    expect(calls).toEqual([]);

    settings.getState().setLanguage('en'); // another setting leaves the client alone
    deliver();
    expect(calls).toEqual([]);

    settings.getState().setAnalyticsEnabled(true);
    deliver();
    overlayAnalytics.capture('pet_fed');
    expect(calls).toEqual(['optIn', 'capture']);
  });
});
