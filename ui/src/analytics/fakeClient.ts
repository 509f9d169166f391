// A recording stand-in for the analytics service's client, shared by the analytics tests.
import type { AnalyticsClient } from './analytics';

export const testConfig = { key: 'phc_test', host: 'https://ingest.example', apiBase: '' };

export function fakeClient() {
  const calls: [string, ...unknown[]][] = [];
  const record =
    (name: string) =>
    (...args: unknown[]) =>
      void calls.push([name, ...args]);
  const client: AnalyticsClient = {
    init: record('init'),
    identify: record('identify'),
    register: record('register'),
    capture: record('capture'),
    captureException: record('captureException'),
    setPersonPropertiesOnce: record('setPersonPropertiesOnce'),
    optIn: record('optIn'),
    optOut: record('optOut'),
  };
  const names = (kind: string) => calls.filter((call) => call[0] === kind).map((call) => call[1]);
  return { client, calls, names };
}
