import { AnimatePresence, m } from 'motion/react';
import { Suspense } from 'react';
import { useVocabStore } from '../feeding/vocabStore';
import { ErrorBoundary } from '../widgets/ErrorBoundary';
import { LazyNewWordSelectionModal } from './lazyNewWordSelectionModal';

/** The settings window's new-word picker: centred over a dimmed window while the store says it is open. */
export function NewWordSelectionLayer() {
  const open = useVocabStore((state) => state.isNewWordSelectionOpen);
  return (
    <AnimatePresence>
      {open && (
        <m.div className="new-words-layer" initial={{ opacity: 0 }} animate={{ opacity: 1 }} exit={{ opacity: 0 }}>
          <ErrorBoundary fallback={null}>
            <Suspense fallback={null}>
              <LazyNewWordSelectionModal />
            </Suspense>
          </ErrorBoundary>
        </m.div>
      )}
    </AnimatePresence>
  );
}
