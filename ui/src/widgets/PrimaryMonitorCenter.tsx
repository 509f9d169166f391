import { m } from 'motion/react';
import type { ReactNode } from 'react';
import { useBoxArea } from '../overlay/useBoxArea';
import { boxFit, placeBox } from '../pet/boxPlace';
import { useDrawnSize } from './useDrawnSize';

export interface PrimaryMonitorCenterProps {
  children: ReactNode;
  pointerEvents?: 'none' | 'auto';
}

/**
 * In the overlay, which spans every monitor, centres its children on the primary one below the
 * menu bar, placed by their size as drawn as every box of the overlay is, also when it changes
 * without this rendering (a dialog loaded later): a dialog taller than the screen keeps its top on
 * it and scrolls inside.
 */
export function PrimaryMonitorCenter({ children, pointerEvents = 'none' }: PrimaryMonitorCenterProps) {
  const area = useBoxArea();
  const [box, size] = useDrawnSize<HTMLDivElement>();
  const place = placeBox(size, area, null);
  return (
    <m.div
      className="primary-monitor-center"
      style={{ left: area.x, top: area.y, width: area.width, height: area.height, pointerEvents }}
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
    >
      <div ref={box} className="primary-monitor-center__box" style={{ left: place.left - area.x, top: place.top - area.y, ...boxFit(size, area) }}>
        {children}
      </div>
    </m.div>
  );
}
