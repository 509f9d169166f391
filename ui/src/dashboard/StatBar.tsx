import { fillShare, hungerStyle } from './dashboardRules';

export interface StatBarProps {
  value: number;
  max: number;
  variant: 'hunger' | 'exp';
  label: string;
  valueText: string;
}

export function StatBar({ value, max, variant, label, valueText }: StatBarProps) {
  const share = fillShare(value, max);
  const tone = variant === 'hunger' ? hungerStyle(share) : 'exp';
  return (
    <div className="stat-bar">
      <div className="stat-bar__labels">
        <span>{label}</span>
        <span className="stat-bar__value">{valueText}</span>
      </div>
      <div className="stat-bar__track" role="meter" aria-label={label} aria-valuenow={value} aria-valuemin={0} aria-valuemax={max}>
        <div
          className={`stat-bar__fill stat-bar__fill--${tone}`}
          style={{ width: `${share}%`, minWidth: value > 0 ? 6 : 0 }}
        />
      </div>
    </div>
  );
}
