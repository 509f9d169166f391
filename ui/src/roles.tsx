import type { ReactElement } from 'react';
import { App } from './overlay/App';
import { SettingsApp } from './settings/SettingsApp';

// Each web view runs its own copy of the interface; the window's role picks what it shows.
export function rootFor(windowType: string): ReactElement {
  return windowType === 'settings' ? <SettingsApp /> : <App />;
}
