import { m, useReducedMotion } from 'motion/react';

const PIECES = [
  { emoji: '✨', left: 12, rotate: 180, duration: 2.4, delay: 0 },
  { emoji: '🎉', left: 28, rotate: -160, duration: 2.9, delay: 0.4 },
  { emoji: '⭐', left: 46, rotate: 200, duration: 2.6, delay: 0.15 },
  { emoji: '✨', left: 64, rotate: -140, duration: 3.1, delay: 0.6 },
  { emoji: '🎊', left: 80, rotate: 160, duration: 2.5, delay: 0.3 },
  { emoji: '⭐', left: 90, rotate: -200, duration: 2.8, delay: 0.75 },
];

/** Emoji falling over the parent for ever; nothing for users who prefer less motion. */
export function Confetti() {
  if (useReducedMotion()) return null;
  return (
    <div className="confetti" aria-hidden="true">
      {PIECES.map((piece, index) => (
        <m.span
          key={index}
          className="confetti__piece"
          style={{ left: `${piece.left}%` }}
          initial={{ top: '-8%', opacity: 0, rotate: 0 }}
          animate={{ top: ['-8%', '110%'], opacity: [0, 1, 1, 0], rotate: [0, piece.rotate] }}
          transition={{ duration: piece.duration, delay: piece.delay, ease: 'easeIn', repeat: Infinity }}
        >
          {piece.emoji}
        </m.span>
      ))}
    </div>
  );
}
