// The overlay's quiz opened as a new user opens it: the settings window closed, the pet (which comes
// out offering new words) clicked, and the new-word picker's start button clicked, all with the real
// pointer.
import { clickInOverlay, clickPet } from './overlayPet.mjs';
import { closeSettingsWindow } from './settingsWindow.mjs';
import { waitFor } from './program.mjs';

/** The quiz's answer options, once it asks its first word. */
export const QUIZ_OPTION = '.quiz--modal .mcq-card__option';

/** Opens the quiz in `program` on `display`; resolves once it asks its first word. */
export async function openQuizFromPet(display, program) {
  const overlay = await program.page('overlay');
  // Out of the way, as a user leaves it to go to the pet: it would stand over the picker.
  await closeSettingsWindow(display, await program.page('settings'));
  await clickPet(display, overlay, () => document.querySelector('.new-words') !== null, 'the new-word picker');
  const start = '.new-words__buttons .btn--primary';
  await waitFor(() => overlay.$eval(start, (button) => !button.disabled), { what: 'words to start with' });
  await clickInOverlay(display, overlay, start, () => document.querySelector('.quiz--modal .mcq-card__option') !== null, 'the quiz asking its first word');
}
