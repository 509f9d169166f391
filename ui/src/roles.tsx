import type { ReactElement } from 'react';

// Each web view runs its own copy of the interface; the window's label picks what it shows.
export function rootFor(label: string): ReactElement {
  if (label === 'overlay') return <main data-role="overlay" />;
  return <main data-role="settings">Talmo</main>;
}
