import { useEffect, useRef } from 'react';
import type { CardDetails } from '../ipc/records';
import { refocusIfLost } from '../widgets/focusLost';
import { WordHeading } from './CardDetails';
import { usePronounceOnce } from './Pronunciation';
import type { OptionMark } from './useBatchQuizSession';

export interface BatchQuizMcqCardProps {
  card: CardDetails & { word: string };
  options: readonly string[];
  feedback: Readonly<Record<string, OptionMark>>;
  loading: boolean;
  disabled?: boolean;
  /** The pick is being graded: it is shown judged only once the grade is kept. */
  busy?: boolean;
  hideWord?: boolean;
  onSelect: (option: string) => void;
}

export function BatchQuizMcqCard({ card, options, feedback, loading, disabled = false, busy = false, hideWord = false, onSelect }: BatchQuizMcqCardProps) {
  usePronounceOnce(card, !hideWord);
  const box = useRef<HTMLDivElement>(null);
  const picked = useRef(-1);
  // A picked option is disabled while it is marked: the focus goes on to the next option that can
  // still be picked, and to the first one when a new question comes up.
  useEffect(() => {
    const buttons = [...(box.current?.querySelectorAll<HTMLButtonElement>('.mcq-card__option') ?? [])];
    const open = (at: number) => buttons[at] && !buttons[at].disabled;
    const from = picked.current + 1;
    const next = buttons.findIndex((_, i) => open((from + i) % buttons.length));
    if (next >= 0) refocusIfLost(buttons[(from + next) % buttons.length]);
  }, [options, feedback, loading, disabled]);
  const select = (option: string) => {
    picked.current = options.indexOf(option);
    onSelect(option);
  };
  return (
    <div className="mcq-card" ref={box}>
      {!hideWord && <WordHeading card={card} />}
      <div className="mcq-card__options" aria-busy={busy || undefined}>
        {loading
          ? Array.from({ length: 4 }, (_, i) => <span key={i} className="mcq-card__placeholder" />)
          : options.map((option) => {
              const mark = feedback[option];
              return (
                <button
                  key={option}
                  type="button"
                  className={`mcq-card__option ${mark ? `mcq-card__option--${mark}` : ''}`}
                  data-next-control=""
                  disabled={disabled || mark !== undefined}
                  onClick={() => select(option)}
                >
                  {mark === 'wrong' && '✗ '}
                  {mark === 'correct' && '✓ '}
                  {option}
                </button>
              );
            })}
      </div>
    </div>
  );
}
