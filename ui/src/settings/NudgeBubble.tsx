import type { RefObject } from 'react';
import { createPortal } from 'react-dom';
import { useAnchorRect } from './usePlacement';

const GAP_PX = 10;

/** A small dark tooltip pointing down at its anchor. */
export function NudgeBubble({ text, anchorRef }: { text: string; anchorRef: RefObject<HTMLElement | null> }) {
  const rect = useAnchorRect(anchorRef, true);
  if (!rect) return null;
  return createPortal(
    <div className="nudge-bubble" role="status" style={{ left: rect.left, top: rect.top - GAP_PX }}>
      {text}
      <span className="nudge-bubble__arrow" aria-hidden="true" />
    </div>,
    document.body,
  );
}
