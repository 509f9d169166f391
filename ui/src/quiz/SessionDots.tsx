const MAX_DOTS = 10;

/** Progress through the quiz: filled dots behind, a larger dot for the current card that pulses as it comes up. */
export function SessionDots({ total, current }: { total: number; current: number }) {
  const shown = Math.min(total, MAX_DOTS);
  return (
    <span className="session-dots" aria-label={`${current + 1}/${total}`}>
      {Array.from({ length: shown }, (_, index) => (
        <span
          key={index}
          className={`session-dots__dot ${index < current ? 'session-dots__dot--done' : ''} ${index === current ? 'session-dots__dot--current' : ''}`}
        />
      ))}
      {total > MAX_DOTS && <span className="session-dots__more">...</span>}
    </span>
  );
}
