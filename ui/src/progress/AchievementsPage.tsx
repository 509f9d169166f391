// The achievements page of the settings window: every badge with its progress; unlocked ones can
// be shared. Opening it evaluates the statistics and celebrates the badges that unlocks.
import { useEffect, useState } from 'react';
import { useT } from '../i18n/catalogue';
import { checkAndUnlockAchievements, getAchievements } from '../ipc/commands';
import type { AchievementStatus } from '../ipc/records';
import { useCelebrationStore } from '../stores/celebrationStore';
import { useSettingsStore } from '../stores/settingsStore';
import { CuteIcon } from '../widgets/CuteIcon';
import { PanelContainer } from '../widgets/layout';
import { BadgeCell } from './BadgeCell';
import { byUnlockedFirst, isUnlocked } from './progressRules';
import { ShareModal, type SharePayload } from './ShareModal';
import './progress.css';

export function AchievementsPage() {
  const texts = useT();
  const language = useSettingsStore((state) => state.language);
  const [statuses, setStatuses] = useState<AchievementStatus[] | null>(null);
  const [share, setShare] = useState<SharePayload | null>(null);

  useEffect(() => {
    let live = true;
    checkAndUnlockAchievements()
      // The evaluator reports a key only once: celebrate it even if the page has closed since.
      .then((keys) => {
        if (keys.length > 0) useCelebrationStore.getState().enqueueBadges(keys);
      })
      .catch(() => undefined)
      .then(() => getAchievements())
      .then((reply) => live && setStatuses(reply))
      .catch((error: unknown) => console.error('get_achievements failed:', error));
    return () => {
      live = false;
    };
  }, []);

  const sorted = statuses ? [...statuses].sort(byUnlockedFirst) : null;
  return (
    <PanelContainer className="achievements-page">
      <header className="achievements-page__header">
        <CuteIcon name="achievement" size={24} />
        <h2 className="achievements-page__title">{texts.tabAchievements}</h2>
        {statuses && (
          <span className="achievements-page__count" data-count="">
            {statuses.filter(isUnlocked).length}/{statuses.length}
          </span>
        )}
      </header>
      {sorted ? (
        <div className="badge-grid">
          {sorted.map((status) => (
            <BadgeCell
              key={status.key}
              status={status}
              language={language}
              secretLabel={texts.achievementsSecret}
              onShare={(badgeKey) => setShare({ kind: 'badge', badgeKey })}
            />
          ))}
        </div>
      ) : (
        <p className="achievements-page__loading">…</p>
      )}
      <ShareModal open={share !== null} payload={share} onClose={() => setShare(null)} />
    </PanelContainer>
  );
}
