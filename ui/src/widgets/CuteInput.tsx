import type { InputHTMLAttributes } from 'react';
import { CuteIcon } from './CuteIcon';

export interface CuteInputProps extends InputHTMLAttributes<HTMLInputElement> {
  /** Name of a `CuteIcon` drawn inside the left edge. */
  icon?: string;
}

export function CuteInput({ className = '', icon, ...rest }: CuteInputProps) {
  return (
    <span className={`cute-input ${icon ? 'cute-input--icon' : ''} ${className}`.trim()}>
      {icon && <CuteIcon name={icon} size={16} className="cute-input__icon" />}
      <input className="cute-input__field" {...rest} />
    </span>
  );
}
