import { m } from 'motion/react';
import type { ReactNode } from 'react';

const container = { hidden: {}, shown: { transition: { staggerChildren: 0.08 } } };
const item = {
  hidden: { opacity: 0, y: 8 },
  shown: { opacity: 1, y: 0, transition: { duration: 0.35, ease: 'easeOut' } },
} as const;

/** Its `StaggerItem`s appear one after another. */
export function StaggerContainer({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <m.div className={className} variants={container} initial="hidden" animate="shown">
      {children}
    </m.div>
  );
}

export function StaggerItem({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <m.div className={className} variants={item}>
      {children}
    </m.div>
  );
}
