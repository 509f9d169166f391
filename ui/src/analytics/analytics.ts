// Usage analytics. Nothing is captured, identified or sent while the user has it switched off,
// and without a project key and host in the build the client is never started.
import { STORAGE_KEYS, storageGet } from '../storage/localStorage';
import { resolveInstallUtm, hasResolvedUtm, type Props } from './attribution';
import { APP_VERSION, BUILD_CONFIG, type AnalyticsConfig } from './config';
import { getOrCreateInstallId } from './installId';
import { detectPlatform } from './platform';
import { deferredClient } from './deferredClient';

/** The part of the analytics service's client that this wrapper drives. */
export interface AnalyticsClient {
  init(key: string, options: { api_host: string; optedOut: boolean }): void;
  identify(distinctId: string, props: Props): void;
  register(props: Props): void;
  capture(event: string, props?: Props): void;
  captureException(error: Error, props?: Props): void;
  setPersonPropertiesOnce(props: Props): void;
  optIn(): void;
  optOut(): void;
}

export interface InitOptions {
  enabled: boolean;
  windowType: string;
}

export function createAnalytics(client: AnalyticsClient, config: AnalyticsConfig) {
  let initialised = false;
  let started = false;
  let identified = false;
  let enabled = true;
  let windowType = '';

  const active = () => started && enabled;
  const platform = () => detectPlatform();

  function identifyOnce() {
    if (identified) return;
    identified = true;
    const props = { platform: platform(), app_version: APP_VERSION };
    client.identify(getOrCreateInstallId(), props);
    client.register({ ...props, window_type: windowType });
  }

  const api = {
    initAnalytics(options: InitOptions) {
      if (initialised) return;
      initialised = true;
      enabled = options.enabled;
      windowType = options.windowType;
      if (!config.key || !config.host) return;
      const firstOpen = storageGet(STORAGE_KEYS.installId) === null;
      getOrCreateInstallId();
      client.init(config.key, { api_host: config.host, optedOut: !enabled });
      started = true;
      if (enabled) {
        identifyOnce();
        client.capture('app_launched', { window_type: windowType });
        if (firstOpen) client.capture('app_first_open', { window_type: windowType });
        if (windowType === 'overlay' && config.apiBase && !hasResolvedUtm()) {
          void resolveInstallUtm(config.apiBase, platform(), api);
        }
      }
      document.addEventListener('visibilitychange', () => {
        api.capture(document.visibilityState === 'hidden' ? 'app_hidden' : 'app_focused');
      });
    },

    capture(event: string, props?: Props) {
      if (active()) client.capture(event, props);
    },

    captureException(error: unknown, context: Props) {
      if (!active()) return;
      client.captureException(error instanceof Error ? error : new Error(String(error)), context);
    },

    registerSuperProps(props: Props) {
      if (active()) client.register(props);
    },

    setPersonPropertiesOnce(props: Props) {
      if (active()) client.setPersonPropertiesOnce(props);
    },

    setAnalyticsEnabled(value: boolean) {
      enabled = value;
      if (!started) return;
      if (value) {
        client.optIn();
        identifyOnce();
      } else {
        client.optOut();
      }
    },
  };
  return api;
}

const analytics = createAnalytics(
  deferredClient(() => import('./posthogClient').then((module) => module.posthogClient)),
  BUILD_CONFIG,
);

export const { initAnalytics, capture, captureException, registerSuperProps, setPersonPropertiesOnce, setAnalyticsEnabled } =
  analytics;
