// The analytics service's client, bundled whole: it must never load scripts from the network.
import posthog from 'posthog-js/dist/module.no-external';
import 'posthog-js/dist/exception-autocapture';
import type { AnalyticsClient } from './analytics';

export const posthogClient: AnalyticsClient = {
  init(key, { api_host, optedOut }) {
    posthog.init(key, {
      api_host,
      defaults: '2025-05-24',
      capture_pageview: false,
      capture_pageleave: false,
      capture_exceptions: true,
      person_profiles: 'identified_only',
      autocapture: false,
      disable_session_recording: true,
      disable_external_dependency_loading: true,
      persistence: 'localStorage',
      opt_out_capturing_by_default: optedOut,
      loaded: (client) => {
        if (optedOut) client.opt_out_capturing();
      },
    });
  },
  identify: (distinctId, props) => posthog.identify(distinctId, props),
  register: (props) => posthog.register(props),
  capture: (event, props) => void posthog.capture(event, props),
  captureException: (error, props) => void posthog.captureException(error, props),
  setPersonPropertiesOnce: (props) => posthog.setPersonProperties(undefined, props),
  optIn: () => posthog.opt_in_capturing(),
  optOut: () => posthog.opt_out_capturing(),
};
