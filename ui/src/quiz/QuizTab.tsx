// The settings window's quiz tab: a batch quiz over a feeding session, and a fresh one after it.
import { useCallback, useState } from 'react';
import { QuizSessionView } from './QuizSessionView';

export function QuizTab() {
  const [round, setRound] = useState(0);
  const [emptyMessage, setEmptyMessage] = useState<string | null>(null);
  const next = useCallback(() => setRound((n) => n + 1), []);
  return (
    <section className="quiz-tab" data-tour="feed-panel">
      {emptyMessage !== null ? (
        <div className="quiz__empty">
          <div className="quiz__summary-emoji">😿</div>
          <p>{emptyMessage}</p>
        </div>
      ) : (
        <QuizSessionView key={round} onDone={next} onEmpty={setEmptyMessage} />
      )}
    </section>
  );
}
