import { lazy, type ComponentType, type LazyExoticComponent } from 'react';

/**
 * The component `name` of a module loaded on first render, as a chunk of its own. Render it under a
 * Suspense boundary; a module that fails to load throws to the nearest error boundary.
 */
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export function lazyNamed<M extends Record<K, ComponentType<any>>, K extends keyof M>(
  load: () => Promise<M>,
  name: K,
): LazyExoticComponent<M[K]> {
  return lazy(() => load().then((module) => ({ default: module[name] })));
}
