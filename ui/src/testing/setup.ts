import '@testing-library/jest-dom/vitest';
import { configure } from '@testing-library/react';

// A loaded 2-core CI machine can take longer than the 1 s default to finish a dialog's exit
// animation; waiting longer changes nothing on a fast machine.
configure({ asyncUtilTimeout: 5000 });

// The windows' roots load the motion components' animation features after the first paint; a unit
// test renders a component without that root, so its motion components carry the features built in.
vi.mock('motion/react', async (importOriginal) => {
  const library = await importOriginal<typeof import('motion/react')>();
  return { ...library, m: library.motion };
});
