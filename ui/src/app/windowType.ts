// Which window this copy of the interface runs in.
export type WindowType = 'overlay' | 'settings';

export interface WindowTypeSources {
  injected?: string;
  label?: string;
  search: string;
}

/** The injected role, else a label other than "overlay", else the "window" query parameter, else overlay. */
export function pickWindowType({ injected, label, search }: WindowTypeSources): string {
  if (injected) return injected;
  if (label && label !== 'overlay') return label;
  return new URLSearchParams(search).get('window') || 'overlay';
}

export function getWindowType(): string {
  return pickWindowType({
    injected: window.__WINDOW_TYPE__,
    label: window.__TALMO_SHELL__?.label,
    search: window.location.search,
  });
}

export function isSettingsWindow(): boolean {
  return getWindowType() === 'settings';
}
