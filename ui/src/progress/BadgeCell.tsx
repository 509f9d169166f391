import { useState } from 'react';
import type { AchievementStatus } from '../ipc/records';
import type { Language } from '../stores/settingsStore';
import { TIER_RING } from '../widgets/tierRing';
import { badgeDescription, badgeName, badgePercent, badgePicture, isSecret, isUnlocked } from './progressRules';

export interface BadgeCellProps {
  status: AchievementStatus;
  language: Language;
  secretLabel: string;
  onShare: (badgeKey: string) => void;
}

/** One badge tile; only unlocked badges can be clicked, to share them. */
export function BadgeCell({ status, language, secretLabel, onShare }: BadgeCellProps) {
  const [pictureFailed, setPictureFailed] = useState(false);
  const unlocked = isUnlocked(status);
  const secret = isSecret(status);
  const percent = badgePercent(status);
  const dimmed = unlocked ? '' : ' badge-cell__picture--locked';

  const badge = secret ? (
    <span className="badge-cell__secret">?</span>
  ) : pictureFailed ? (
    <span className={`badge-cell__picture badge-cell__fallback${dimmed}`} role="img" aria-hidden="true">
      🏅
    </span>
  ) : (
    <img
      className={`badge-cell__picture${dimmed}`}
      src={badgePicture(status.key)}
      alt=""
      draggable={false}
      onError={() => setPictureFailed(true)}
    />
  );

  const content = (
    <>
      <div className="badge-cell__circle" style={unlocked ? { boxShadow: TIER_RING[status.tier] } : undefined}>
        {badge}
      </div>
      <div className="badge-cell__name">{secret ? secretLabel : badgeName(status.key, language)}</div>
      {unlocked && <div className="badge-cell__date">✓ {status.unlocked_at?.slice(0, 10)}</div>}
      {!unlocked && !secret && (
        <>
          <div className="badge-cell__bar">
            <div className="badge-cell__bar-fill" style={{ width: `${percent}%` }} />
          </div>
          <div className="badge-cell__progress">
            {status.progress}/{status.target}
          </div>
          <div className="badge-cell__description">{badgeDescription(status.key, language)}</div>
        </>
      )}
    </>
  );

  return unlocked ? (
    <button type="button" className="badge-cell badge-cell--unlocked" data-badge={status.key} onClick={() => onShare(status.key)}>
      {content}
    </button>
  ) : (
    <div className={`badge-cell${secret ? ' badge-cell--secret' : ''}`} data-badge={status.key}>
      {content}
    </div>
  );
}
