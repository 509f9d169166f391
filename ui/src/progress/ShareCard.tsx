import { forwardRef } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import type { Language } from '../stores/settingsStore';
import { badgeName, badgePicture } from './progressRules';
import { SHARE_SITE_HOST, type SharePayload } from './shareLinks';

function StatBlock({ emoji, value, label }: { emoji: string; value: number; label: string }) {
  return (
    <div className="stat-block">
      <div className="stat-block__emoji">{emoji}</div>
      <div className="stat-block__value">{value}</div>
      <div className="stat-block__label">{label}</div>
    </div>
  );
}

export interface ShareCardProps {
  payload: SharePayload;
  language: Language;
  texts: Catalogue;
}

/** The 400 x 400 square that is saved as the share picture. */
export const ShareCard = forwardRef<HTMLDivElement, ShareCardProps>(function ShareCard({ payload, language, texts }, ref) {
  return (
    <div ref={ref} className="share-card" data-share-card={payload.kind}>
      {payload.kind === 'badge' ? (
        <>
          <img className="share-card__badge" src={badgePicture(payload.badgeKey)} alt="" width={190} height={190} />
          <div className="share-card__name">{badgeName(payload.badgeKey, language)}</div>
          <div className="share-card__tagline">{texts.celebrateAchievement}</div>
        </>
      ) : (
        <>
          <img className="share-card__logo" src="/image/logo-bird.png" alt="" width={92} height={92} />
          <div className="share-card__stats">
            <StatBlock emoji="🔥" value={payload.streak} label={texts.statsStreak} />
            <StatBlock emoji="📖" value={payload.words} label={texts.statsLearned} />
            <StatBlock emoji="⭐" value={payload.level} label={texts.headerLv.trim()} />
          </div>
        </>
      )}
      <div className="share-card__footer">
        <img src="/image/logo-bird.png" alt="" width={22} height={22} />
        <span className="share-card__product">Talmo</span>
        <span className="share-card__host">· {SHARE_SITE_HOST}</span>
      </div>
    </div>
  );
});
