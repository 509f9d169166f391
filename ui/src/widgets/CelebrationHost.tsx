import { useCelebrationStore } from '../stores/celebrationStore';
import { CelebrationOverlay } from './CelebrationOverlay';

/** Shows the head of the celebration queue; dismissing it brings on the next. */
export function CelebrationHost() {
  const head = useCelebrationStore((state) => state.queue[0]);
  const dismiss = useCelebrationStore((state) => state.dismiss);
  if (!head) return null;
  return <CelebrationOverlay key={head.id} celebration={head} onDismiss={dismiss} />;
}
