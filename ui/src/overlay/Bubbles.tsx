// Speech bubbles and small boards drawn beside the pet.
import type { ReactNode } from 'react';
import { boxFit, placeBox } from '../pet/boxPlace';
import { usePetStore } from '../stores/petStore';
import { useDrawnSize } from '../widgets/useDrawnSize';
import { useBoxArea } from './useBoxArea';

/** Gap between the pet and what floats beside it. */
export const ABOVE_GAP = 8;

/** Where the pet stands: its size and, while it peeks, the peek's place instead of its own. */
export interface AboveAnchor {
  petSize: number;
  peek?: { x: number; y: number } | null;
}

/**
 * Above the pet, or below it near the top of the screen, kept inside the screen by its size as
 * drawn whenever that changes. Placed relative to the pet's box, which stands at its whole-pixel place.
 */
export function AbovePet({ anchor, children }: { anchor: AboveAnchor; children: ReactNode }) {
  const [box, size] = useDrawnSize<HTMLDivElement>();
  const { petSize, peek } = anchor;
  const x = Math.round(usePetStore((s) => peek?.x ?? s.petX));
  const y = Math.round(usePetStore((s) => peek?.y ?? s.petY));
  const area = useBoxArea();
  const place = placeBox(size, area, { x, y, width: petSize, height: petSize }, ABOVE_GAP);
  return (
    <div ref={box} className="pet-above" style={{ left: place.left - x, top: place.top - y, ...boxFit(size, area) }}>
      {children}
    </div>
  );
}

export interface SpeechBubbleProps {
  visible: boolean;
  text: string;
  actionLabel?: string;
  onAction?: () => void;
  anchor: AboveAnchor;
}

export function SpeechBubble({ visible, text, actionLabel, onAction, anchor }: SpeechBubbleProps) {
  if (!visible) return null;
  return (
    <AbovePet anchor={anchor}>
      <div className="speech-bubble" data-interactive="">
        <span className="speech-bubble__text">{text}</span>
        {actionLabel && onAction && (
          <button
            type="button"
            className="btn btn--primary btn--sm"
            onMouseDown={(event) => event.stopPropagation()}
            onClick={onAction}
          >
            {actionLabel}
          </button>
        )}
      </div>
    </AbovePet>
  );
}

const ZS = [
  { size: 12, delay: 0 },
  { size: 15, delay: 0.6 },
  { size: 18, delay: 1.2 },
];

export function SleepyBubble({ visible, text, anchor }: { visible: boolean; text: string; anchor: AboveAnchor }) {
  if (!visible) return null;
  return (
    <AbovePet anchor={anchor}>
      <div className="sleepy-bubble">
        {ZS.map(({ size, delay }, index) => (
          <span key={index} className="sleepy-bubble__z" style={{ fontSize: size, left: 8 + index * 12, animationDelay: `${delay}s` }}>
            Z
          </span>
        ))}
        {text}
      </div>
    </AbovePet>
  );
}
