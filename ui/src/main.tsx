import { LazyMotion } from 'motion/react';
import { StrictMode, type ReactElement } from 'react';
import { createRoot } from 'react-dom/client';
import { initAnalytics, setAnalyticsEnabled } from './analytics/analytics';
import { followAnalyticsSetting } from './analytics/followSetting';
import { followInterfaceLanguage } from './app/documentLanguage';
import { getWindowType } from './app/windowType';
import { useSettingsStore } from './stores/settingsStore';
import './styles/index.css';

// Animation features load after the first paint; `strict` refuses a full `motion` component, which
// would bring them back into both windows' first load.
const loadMotionFeatures = () => import('./app/motionFeatures').then((module) => module.default);

/** Starts one window's copy of the interface; each window's page has its own entry and root. */
export function startWindow(root: ReactElement): void {
  const windowType = getWindowType();
  initAnalytics({ enabled: useSettingsStore.getState().analyticsEnabled, windowType });
  followAnalyticsSetting(useSettingsStore, setAnalyticsEnabled);

  const page = document.documentElement;
  page.classList.add(`window-${windowType}`);
  page.dataset.role = windowType;
  followInterfaceLanguage(useSettingsStore);

  // The overlay's click-through logic reads where the pointer last moved over the page.
  window.__pointerX = 0;
  window.__pointerY = 0;
  if (windowType === 'overlay') {
    window.addEventListener('pointermove', (event) => {
      window.__pointerX = event.clientX;
      window.__pointerY = event.clientY;
    });
  }

  const container = document.getElementById('root');
  if (container) {
    createRoot(container).render(
      <StrictMode>
        <LazyMotion features={loadMotionFeatures} strict>{root}</LazyMotion>
      </StrictMode>,
    );
  }
}
