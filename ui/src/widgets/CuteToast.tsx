import { AnimatePresence, m } from 'motion/react';
import { useEffect, type ReactNode } from 'react';
import { useT } from '../i18n/catalogue';
import { useCelebrationStore } from '../stores/celebrationStore';

export interface CuteToastProps {
  show: boolean;
  message: ReactNode;
  icon?: ReactNode;
  durationMs?: number;
  onDismiss: () => void;
}

/** A notice in the middle of the window; it waits while a celebration holds the window, one layer at a time. */
export function CuteToast({ show, message, icon, durationMs = 2500, onDismiss }: CuteToastProps) {
  const T = useT();
  const celebrating = useCelebrationStore((state) => state.queue.length > 0);
  const visible = show && !celebrating;
  useEffect(() => {
    if (!visible) return;
    const timer = setTimeout(onDismiss, durationMs);
    return () => clearTimeout(timer);
  }, [visible, durationMs, onDismiss]);

  return (
    <AnimatePresence>
      {visible && (
        <m.div className="toast-layer" initial={{ opacity: 0 }} animate={{ opacity: 1 }} exit={{ opacity: 0 }}>
          <m.div
            className="toast-card"
            role="status"
            initial={{ y: 24, scale: 0.6, opacity: 0 }}
            animate={{ y: 0, scale: 1, opacity: 1 }}
            exit={{ y: 24, scale: 0.6, opacity: 0 }}
            transition={{ type: 'spring', stiffness: 320, damping: 18 }}
          >
            <button type="button" className="toast-card__close" aria-label={T.close} onClick={onDismiss}>
              ×
            </button>
            {icon && (
              <m.div
                className="toast-card__icon"
                animate={{ y: [0, -8, 0] }}
                transition={{ duration: 1.1, repeat: Infinity }}
              >
                {icon}
              </m.div>
            )}
            <div className="toast-card__message">{message}</div>
          </m.div>
        </m.div>
      )}
    </AnimatePresence>
  );
}
