// The settings window's page: the settings screens, never the pet's overlay.
import { startWindow } from '../main';
import { SettingsApp } from '../settings/SettingsApp';

startWindow(<SettingsApp />);
