import type { ButtonHTMLAttributes, ReactNode, Ref } from 'react';
import { CuteIcon } from './CuteIcon';

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: 'primary' | 'secondary' | 'danger' | 'ghost';
  size?: 'sm' | 'md';
  /** Name of a `CuteIcon` drawn before the label. */
  icon?: string;
  glow?: boolean;
  children?: ReactNode;
  ref?: Ref<HTMLButtonElement>;
}

export function Button({ variant = 'primary', size = 'md', icon, glow = false, className = '', children, ...rest }: ButtonProps) {
  const classes = ['btn', `btn--${variant}`, `btn--${size}`, glow ? 'btn--glow' : '', className].filter(Boolean).join(' ');
  return (
    <button type="button" className={classes} {...rest}>
      {icon && <CuteIcon name={icon} size={size === 'sm' ? 16 : 18} />}
      {children}
    </button>
  );
}
