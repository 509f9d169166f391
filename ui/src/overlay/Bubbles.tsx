// Speech bubbles and small boards drawn above the pet.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { computeBubbleAlign } from '../pet/animation';
import { usePetStore } from '../stores/petStore';

/** Where the pet stands across: its size and, while it peeks, the peek's left edge instead of its own. */
export interface AboveAnchor {
  petSize: number;
  peekX?: number;
}

/** Lined up with the pet by the width it draws, read after each layout, so that it stays on the monitor. */
export function AbovePet({ anchor, children }: { anchor: AboveAnchor; children: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const drawn = box.current?.offsetWidth ?? 0;
    if (drawn !== width) setWidth(drawn);
  });
  const { petSize, peekX } = anchor;
  const align = usePetStore((s) => computeBubbleAlign((peekX ?? s.petX) + petSize / 2, width, s.primaryOffsetX, s.primaryWidth));
  return (
    <div ref={box} className={`pet-above pet-above--${align}`}>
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
