import { m } from 'motion/react';
import type { ReactNode } from 'react';

export interface StatCardProps {
  label: string;
  value: ReactNode;
  sub?: string;
  variant?: 'brand' | 'success' | 'warn' | 'default';
  icon?: ReactNode;
  minHeight?: number;
  delay?: number;
}

/** A statistic tile: small label, large value with its icon, sub text below. */
export function StatCard({ label, value, sub, variant = 'default', icon, minHeight, delay = 0 }: StatCardProps) {
  return (
    <m.div
      className={`stat-card stat-card--${variant}`}
      style={{ minHeight }}
      initial={{ opacity: 0, y: 8 }}
      animate={{ opacity: 1, y: 0 }}
      whileHover={{ y: -2 }}
      transition={{ duration: 0.35, delay }}
    >
      <div className="stat-card__label">{label}</div>
      <div className="stat-card__body">
        {icon && <div className="stat-card__icon">{icon}</div>}
        <div className="stat-card__value">{value}</div>
      </div>
      {sub && <div className="stat-card__sub">{sub}</div>}
    </m.div>
  );
}
