// First-touch install attribution: asked of the web service at most once per machine.
import type { Utm } from '../ipc/records';
import { STORAGE_KEYS, storageGet, storageSet } from '../storage/localStorage';
import { toServerPlatform, type Platform } from './platform';

export const UTM_KEYS = ['source', 'medium', 'campaign', 'term', 'content'] as const;

export type Props = Record<string, unknown>;

export interface AttributionSink {
  registerSuperProps(props: Props): void;
  capture(event: string, props: Props): void;
  setPersonPropertiesOnce(props: Props): void;
}

export function hasResolvedUtm(): boolean {
  return storageGet(STORAGE_KEYS.utmResolveDone) === '1';
}

export function markUtmResolved(): void {
  storageSet(STORAGE_KEYS.utmResolveDone, '1');
}

function readUtm(value: unknown): Utm | null {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const record = value as Record<string, unknown>;
  const utm: Utm = {};
  for (const key of UTM_KEYS) if (typeof record[key] === 'string') utm[key] = record[key];
  return utm;
}

export function getStoredFirstTouchUtm(): Utm | null {
  const text = storageGet(STORAGE_KEYS.firstTouchUtm);
  if (text === null) return null;
  try {
    return readUtm(JSON.parse(text));
  } catch {
    return null;
  }
}

/** Keeps the first record only; an unreadable one counts as none. */
export function persistFirstTouchUtm(utm: Utm): void {
  if (getStoredFirstTouchUtm()) return;
  storageSet(STORAGE_KEYS.firstTouchUtm, JSON.stringify(utm));
}

export function personPropsFromUtm(utm: Utm): Props {
  const props: Props = {};
  for (const key of UTM_KEYS) {
    const value = utm[key];
    if (value) props[`first_touch_utm_${key}`] = value;
  }
  return props;
}

async function requestUtm(apiBase: string, platform: string): Promise<Utm | null> {
  try {
    const response = await fetch(`${apiBase}/api/utm/resolve`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ platform }),
    });
    if (!response.ok) return null;
    const body = (await response.json()) as { utm?: unknown };
    return readUtm(body.utm ?? null);
  } catch {
    return null;
  }
}

/** Never throws: a failed request only means no attribution. */
export async function resolveInstallUtm(apiBase: string, platform: Platform, sink: AttributionSink): Promise<void> {
  markUtmResolved();
  const serverPlatform = toServerPlatform(platform);
  if (!serverPlatform) return;
  const utm = await requestUtm(apiBase, serverPlatform);
  if (!utm) return;
  const props = personPropsFromUtm(utm);
  sink.registerSuperProps(props);
  sink.capture('install_ping', { ...props, platform });
  persistFirstTouchUtm(utm);
  if (Object.keys(props).length > 0) sink.setPersonPropertiesOnce(props);
}
