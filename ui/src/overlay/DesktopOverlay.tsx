// The overlay's full-window layer: the pet and the dialogs that open over it.
import { AnimatePresence } from 'motion/react';
import { Suspense } from 'react';
import { useVocabStore } from '../feeding/vocabStore';
import { LazyNewWordSelectionModal } from '../newWords/lazyNewWordSelectionModal';
import { usePetStore } from '../stores/petStore';
import { CelebrationHost } from '../widgets/CelebrationHost';
import { ErrorBoundary } from '../widgets/ErrorBoundary';
import { PrimaryMonitorCenter } from '../widgets/PrimaryMonitorCenter';
import { EmptyFoodPrompt } from './EmptyFoodPrompt';
import { PetSprite } from './PetSprite';
import { useOverlayShape } from './useOverlayShape';
import { usePassthrough } from './usePassthrough';
import { lazyNamed } from '../app/lazyNamed';

// Dialogs load when they first open.
const QuizModal = lazyNamed(() => import('../quiz/QuizModal'), 'QuizModal');
const WordPopup = lazyNamed(() => import('../wordPopup/WordPopup'), 'WordPopup');

export function DesktopOverlay() {
  usePassthrough('[data-interactive]');
  useOverlayShape();
  const quizOpen = usePetStore((s) => s.isQuizOpen);
  const emptyOpen = usePetStore((s) => s.isEmptyFoodPromptOpen);
  const popupOpen = usePetStore((s) => s.isWordPopupOpen);
  const word = usePetStore((s) => s.activeWord);
  const newWordsOpen = useVocabStore((s) => s.isNewWordSelectionOpen);
  return (
    <div className="desktop-overlay">
      <PetSprite />
      <CelebrationHost />
      <AnimatePresence>
        {quizOpen && (
          <ErrorBoundary key="quiz" fallback={null}>
            <Suspense fallback={null}>
              <QuizModal />
            </Suspense>
          </ErrorBoundary>
        )}
        {emptyOpen && (
          <ErrorBoundary key="empty" fallback={null}>
            <EmptyFoodPrompt />
          </ErrorBoundary>
        )}
        {newWordsOpen && (
          <ErrorBoundary key="new-words" fallback={null}>
            <PrimaryMonitorCenter>
              <Suspense fallback={null}>
                <LazyNewWordSelectionModal />
              </Suspense>
            </PrimaryMonitorCenter>
          </ErrorBoundary>
        )}
        {popupOpen && word && !quizOpen && (
          <ErrorBoundary key={`popup-${word.id}`} fallback={null}>
            <Suspense fallback={null}>
              <WordPopup card={word} />
            </Suspense>
          </ErrorBoundary>
        )}
      </AnimatePresence>
    </div>
  );
}
