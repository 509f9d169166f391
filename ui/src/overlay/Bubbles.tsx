// Speech bubbles and small boards drawn above the pet.
import type { ReactNode } from 'react';

export type BubbleAlign = 'left' | 'right' | 'center';

export function AbovePet({ align, children }: { align: BubbleAlign; children: ReactNode }) {
  return <div className={`pet-above pet-above--${align}`}>{children}</div>;
}

export interface SpeechBubbleProps {
  visible: boolean;
  text: string;
  actionLabel?: string;
  onAction?: () => void;
  align?: BubbleAlign;
}

export function SpeechBubble({ visible, text, actionLabel, onAction, align = 'center' }: SpeechBubbleProps) {
  if (!visible) return null;
  return (
    <AbovePet align={align}>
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

export function SleepyBubble({ visible, text, align }: { visible: boolean; text: string; align: BubbleAlign }) {
  if (!visible) return null;
  return (
    <AbovePet align={align}>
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
