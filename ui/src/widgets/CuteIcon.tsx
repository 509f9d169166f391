import { useState } from 'react';
import { ICON_MANIFEST, iconPngPath, UNKNOWN_ICON_EMOJI } from './icons';

export type IconTone = 'default' | 'muted' | 'disabled';

export interface CuteIconProps {
  name: string;
  size?: number;
  className?: string;
  tone?: IconTone;
}

export function CuteIcon({ name, size = 20, className = '', tone = 'default' }: CuteIconProps) {
  const [failedName, setFailedName] = useState<string | null>(null);
  const entry = ICON_MANIFEST[name];
  const classes = `cute-icon cute-icon--${tone} ${className}`.trim();

  if (entry?.picture && failedName !== name) {
    return (
      <img
        className={classes}
        src={iconPngPath(name)}
        width={size}
        height={size}
        alt=""
        aria-hidden="true"
        draggable={false}
        onError={() => setFailedName(name)}
      />
    );
  }
  return (
    <span
      className={classes}
      role="img"
      aria-label={entry?.label ?? name}
      style={{ fontSize: size * 0.82, width: size, height: size }}
    >
      {entry?.emoji ?? UNKNOWN_ICON_EMOJI}
    </span>
  );
}
