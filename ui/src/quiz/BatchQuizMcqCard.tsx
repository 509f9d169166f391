import type { CardDetails } from '../ipc/records';
import { WordHeading } from './CardDetails';
import { usePronounceOnce } from './Pronunciation';
import type { OptionMark } from './useBatchQuizSession';

export interface BatchQuizMcqCardProps {
  card: CardDetails & { word: string };
  options: readonly string[];
  feedback: Readonly<Record<string, OptionMark>>;
  loading: boolean;
  disabled?: boolean;
  hideWord?: boolean;
  onSelect: (option: string) => void;
}

export function BatchQuizMcqCard({ card, options, feedback, loading, disabled = false, hideWord = false, onSelect }: BatchQuizMcqCardProps) {
  usePronounceOnce(card, !hideWord);
  return (
    <div className="mcq-card">
      {!hideWord && <WordHeading card={card} />}
      <div className="mcq-card__options">
        {loading
          ? Array.from({ length: 4 }, (_, i) => <span key={i} className="mcq-card__placeholder" />)
          : options.map((option) => {
              const mark = feedback[option];
              return (
                <button
                  key={option}
                  type="button"
                  className={`mcq-card__option ${mark ? `mcq-card__option--${mark}` : ''}`}
                  disabled={disabled || mark !== undefined}
                  onClick={() => onSelect(option)}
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
