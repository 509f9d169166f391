import { m } from 'motion/react';
import type { ReactNode } from 'react';
import { usePetStore } from '../stores/petStore';

export interface PrimaryMonitorCenterProps {
  children: ReactNode;
  pointerEvents?: 'none' | 'auto';
}

/** In the overlay, which spans every monitor, centres its children on the primary one. */
export function PrimaryMonitorCenter({ children, pointerEvents = 'none' }: PrimaryMonitorCenterProps) {
  const left = usePetStore((state) => state.primaryOffsetX);
  const top = usePetStore((state) => state.primaryOffsetY);
  const width = usePetStore((state) => state.primaryWidth);
  const height = usePetStore((state) => state.primaryHeight);
  return (
    <m.div
      className="primary-monitor-center"
      style={{ left, top, width, height, pointerEvents }}
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
    >
      {children}
    </m.div>
  );
}
