import { t, useT } from '../i18n/catalogue';
import { reviewScheduleParts } from './schedule';

export function ReviewScheduleBadge({ days }: { days: number }) {
  const T = useT();
  const { tier, key, n } = reviewScheduleParts(days);
  return (
    <span className={`schedule-badge schedule-badge--${tier}`}>
      <span aria-hidden="true">🛡️</span> {t(T[key], n === undefined ? {} : { n })}
    </span>
  );
}
