import '@testing-library/jest-dom/vitest';
import { configure } from '@testing-library/react';

// A loaded 2-core CI machine can take longer than the 1 s default to finish a dialog's exit
// animation; waiting longer changes nothing on a fast machine.
configure({ asyncUtilTimeout: 5000 });
