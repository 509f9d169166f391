// The blocks that settings pages are built from.
import type { ReactNode } from 'react';
import { CuteIcon } from './CuteIcon';

const join = (...classes: (string | false | undefined)[]) => classes.filter(Boolean).join(' ');

export function PanelContainer({
  fill = false,
  wide = false,
  className,
  children,
}: {
  fill?: boolean;
  wide?: boolean;
  className?: string;
  children: ReactNode;
}) {
  return <div className={join('panel', wide && 'panel--wide', fill && 'panel--fill', className)}>{children}</div>;
}

export function SectionHeading({ icon, children, className }: { icon?: string; children: ReactNode; className?: string }) {
  return (
    <h2 className={join('section-heading', className)}>
      {icon && <CuteIcon name={icon} size={16} />}
      {children}
    </h2>
  );
}

export function Card({ className, children }: { className?: string; children: ReactNode }) {
  return <div className={join('card', className)}>{children}</div>;
}

export function CuteCard({
  variant = 'default',
  glow = false,
  className,
  children,
}: {
  variant?: 'default' | 'brand' | 'success' | 'warn' | 'violet';
  glow?: boolean;
  className?: string;
  children: ReactNode;
}) {
  return <div className={join('cute-card', `cute-card--${variant}`, glow && 'cute-card--glow', className)}>{children}</div>;
}

export function SettingRow({
  label,
  description,
  children,
  border = true,
}: {
  label: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  border?: boolean;
}) {
  return (
    <div className={join('setting-row', border && 'setting-row--border')}>
      <div className="setting-row__text">
        <div className="setting-row__label">{label}</div>
        {description && <div className="setting-row__description">{description}</div>}
      </div>
      <div className="setting-row__control">{children}</div>
    </div>
  );
}
