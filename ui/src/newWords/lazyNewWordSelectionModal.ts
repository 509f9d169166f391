import { lazyNamed } from '../app/lazyNamed';

/** The new-word picker of either window, loaded when it first opens. */
export const LazyNewWordSelectionModal = lazyNamed(() => import('./NewWordSelectionModal'), 'NewWordSelectionModal');
