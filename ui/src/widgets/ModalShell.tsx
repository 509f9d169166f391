import { AnimatePresence, m } from 'motion/react';
import { useRef, type ReactNode } from 'react';
import { useDialogFocus } from './useDialogFocus';

export interface ModalShellProps {
  open: boolean;
  onClose: () => void;
  children: ReactNode;
  className?: string;
  dim?: boolean;
  /** Where the focus goes on closing when what opened the dialog is gone, or was nothing. */
  fallback?: () => HTMLElement | null;
}

const CARD_SPRING = { type: 'spring', stiffness: 400, damping: 28 } as const;

/**
 * A dialog over the whole window; it takes the pointer, so the overlay stops passing clicks through,
 * and the keyboard (useDialogFocus).
 */
export function ModalShell({ open, onClose, children, className = '', dim = true, fallback }: ModalShellProps) {
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, open, onClose, { fallback });

  return (
    <AnimatePresence>
      {open && (
        <m.div
          className={`modal-layer ${dim ? 'modal-layer--dim' : ''}`.trim()}
          data-interactive=""
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          onMouseDown={(event) => {
            if (event.target === event.currentTarget) onClose();
          }}
        >
          <m.div
            ref={card}
            role="dialog"
            aria-modal="true"
            className={`modal-card ${className}`.trim()}
            initial={{ scale: 0.92, y: 8, opacity: 0 }}
            animate={{ scale: 1, y: 0, opacity: 1 }}
            exit={{ scale: 0.92, y: 8, opacity: 0 }}
            transition={CARD_SPRING}
          >
            {children}
          </m.div>
        </m.div>
      )}
    </AnimatePresence>
  );
}
