// The settings window's quiz tab: a batch quiz over a feeding session, and a fresh one after it.
import { useCallback, useState } from 'react';
import { broadcast } from '../events/bridge';
import { useVocabStore } from '../feeding/vocabStore';
import { useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { QuizSessionView } from './QuizSessionView';
import { useQuizRounds } from './useQuizRounds';

export function QuizTab() {
  const T = useT();
  const { round, replacedBy, next, replaced, tally } = useQuizRounds();
  const [empty, setEmpty] = useState(false);
  // The back end's own sentence is English only; the screen says it in the interface language.
  const onEmpty = useCallback(() => setEmpty(true), []);
  return (
    <section className="quiz-tab" data-tour="feed-panel">
      {empty ? (
        <div className="quiz__empty">
          <div className="quiz__summary-emoji">😿</div>
          <p>{T.emptyPromptMessage}</p>
          <div className="quiz__empty-actions">
            <Button onClick={() => useVocabStore.getState().openNewWordSelection()}>{T.quizPickNewNow}</Button>
            <Button variant="secondary" icon="add" onClick={() => broadcast('settings://open-vocab', { action: 'add_word' })}>
              {T.emptyPromptAddWord}
            </Button>
          </div>
        </div>
      ) : (
        <QuizSessionView key={round} replacedBy={replacedBy} tally={tally} onDone={next} onReplaced={replaced} onEmpty={onEmpty} />
      )}
    </section>
  );
}
