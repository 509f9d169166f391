// The overlay window's page: the pet and its screens, never the settings screens.
import { startWindow } from '../main';
import { App } from '../overlay/App';

startWindow(<App />);
