import { useEffect } from 'react';
import { isSettingsWindow } from '../app/windowType';
import { ACHIEVEMENT_META } from '../i18n/achievements';
import { localize, t, useT } from '../i18n/catalogue';
import { badgePicture } from '../progress/progressRules';
import type { Celebration } from '../stores/celebrationStore';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from './Button';
import { Confetti } from './Confetti';
import { nextControl } from './focusLost';
import { MascotReaction } from './MascotReaction';
import { ModalShell } from './ModalShell';

/** In the overlay nobody is expected to click: a celebration leaves by itself. */
export const OVERLAY_AUTO_DISMISS_MS = 4000;

export interface CelebrationOverlayProps {
  celebration: Celebration;
  onDismiss: () => void;
}

export function CelebrationOverlay({ celebration, onDismiss }: CelebrationOverlayProps) {
  const T = useT();
  const language = useSettingsStore((state) => state.language);
  const waitsForUser = isSettingsWindow();

  useEffect(() => {
    if (waitsForUser) return;
    const timer = setTimeout(onDismiss, OVERLAY_AUTO_DISMISS_MS);
    return () => clearTimeout(timer);
  }, [waitsForUser, onDismiss]);

  return (
    <ModalShell open onClose={onDismiss} dim={waitsForUser} className="celebration" fallback={nextControl}>
      <Confetti />
      <div className="celebration__body">
        {celebration.kind === 'achievement' ? (
          <>
            <img
              className="celebration__badge"
              src={badgePicture(celebration.badgeKey)}
              width={112}
              height={112}
              alt=""
              onError={(event) => (event.currentTarget.hidden = true)}
            />
            <h2 className="celebration__title">{T.celebrateAchievement}</h2>
            <p className="celebration__name">
              {ACHIEVEMENT_META[celebration.badgeKey]
                ? localize(ACHIEVEMENT_META[celebration.badgeKey].name, language)
                : celebration.badgeKey}
            </p>
          </>
        ) : (
          <>
            <MascotReaction emotion="happy" size={112} />
            <h2 className="celebration__title">{t(T.celebrateLevelUp, { n: celebration.level })}</h2>
          </>
        )}
        <Button className="celebration__continue" onClick={onDismiss}>
          {T.celebrateContinue}
        </Button>
      </div>
    </ModalShell>
  );
}
