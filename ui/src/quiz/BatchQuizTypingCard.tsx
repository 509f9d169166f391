import { useT } from '../i18n/catalogue';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from '../widgets/Button';
import { posLabel } from './posLabel';
import { TypingField } from './TypingField';
import type { BatchQuiz } from './useBatchQuizSession';

/** Phase 1: the meaning is shown and the word is typed. */
export function BatchQuizTypingCard({ quiz }: { quiz: BatchQuiz }) {
  const T = useT();
  const language = useSettingsStore((s) => s.language);
  const card = quiz.p1Card;
  if (!card) return null;
  return (
    <div className="typing-card">
      <div className="typing-card__meaning">{card.meaning}</div>
      {card.pos && <div className="typing-card__pos">{posLabel(card.pos, language)}</div>}
      <TypingField
        word={card.word}
        input={quiz.input}
        onInput={quiz.onTypingInput}
        onSubmit={quiz.onTypingSubmit}
        onHint={quiz.onRevealHint}
        revealed={quiz.revealed}
        wrongAttempts={quiz.wrongAttempts}
        shake={quiz.inputShake}
        maskSeparator=" "
        sulkyAfter={4}
        focusKey={quiz.p1Index}
      />
      <div className="typing-card__actions">
        {quiz.wrongAttempts >= 3 && (
          <Button variant="ghost" size="sm" onClick={quiz.onSkip}>
            {T.quizPhase1Skip}
          </Button>
        )}
        <Button variant="ghost" size="sm" onClick={() => void quiz.onMastered(card.card_id)}>
          {'✓ '}
          {T.markKnown}
        </Button>
      </div>
    </div>
  );
}
