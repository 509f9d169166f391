import { m } from 'motion/react';
import type { Catalogue } from '../i18n/catalogue';
import { useFormatNumber } from '../i18n/numbers';
import type { MemoryStrength } from '../ipc/records';
import { STRENGTH_TIERS, strengthBarHeight, strengthTotal } from './progressRules';

export interface StrengthBreakdownProps {
  strength: MemoryStrength;
  texts: Catalogue;
  reducedMotion: boolean;
}

/** Seven columns on one base line, or the empty text when nothing has been studied. */
export function StrengthBreakdown({ strength, texts, reducedMotion }: StrengthBreakdownProps) {
  const format = useFormatNumber();
  if (strengthTotal(strength) === 0) return <p className="strength-empty">{texts.statsStrengthEmpty}</p>;
  return (
    <div className="strength-chart">
      {STRENGTH_TIERS.map((tier, index) => {
        const count = strength[tier.bucket];
        const height = strengthBarHeight(count, strength);
        return (
          <div key={tier.bucket} className="strength-chart__column" data-bucket={tier.bucket}>
            <div className="strength-chart__count">{format(count)}</div>
            <m.div
              className="strength-chart__bar"
              style={{ background: tier.colour }}
              data-height={height}
              initial={{ height: reducedMotion ? height : 0 }}
              animate={{ height }}
              transition={reducedMotion ? { duration: 0 } : { duration: 0.6, delay: index * 0.08 }}
            />
            <div className="strength-chart__label">{texts[tier.labelKey]}</div>
          </div>
        );
      })}
    </div>
  );
}
