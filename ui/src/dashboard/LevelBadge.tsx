import { useState } from 'react';
import { useT } from '../i18n/catalogue';

function numberClass(level: number): string {
  if (level >= 100) return 'level-badge__number--three';
  if (level >= 10) return 'level-badge__number--two';
  return '';
}

export function LevelBadge({ level, label }: { level: number; label: string }) {
  const T = useT();
  const [pictureFailed, setPictureFailed] = useState(false);
  return (
    <div className="level-badge">
      <div className="level-badge__shape">
        {pictureFailed ? (
          <span className="level-badge__disc" />
        ) : (
          <img
            src="/image/badge/level-hex.png"
            srcSet="/image/badge/level-hex.png 1x, /image/badge/level-hex@2x.png 2x"
            alt={T.levelBadge}
            className="level-badge__picture"
            onError={() => setPictureFailed(true)}
          />
        )}
        <span className={`level-badge__number ${numberClass(level)}`.trim()}>{level}</span>
      </div>
      <div>
        <div className="level-badge__label">{label}</div>
        <div className="level-badge__level">{`Lv. ${level}`}</div>
      </div>
    </div>
  );
}
