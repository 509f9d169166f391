// The overlay's quiz opened as a new user opens it: the settings window closed, the pet (which comes
// out offering new words) clicked, and the new-word picker's start button clicked, all with the real
// pointer.
import { clickInOverlay, clickPet } from './overlayPet.mjs';
import { closeSettingsWindow } from './settingsWindow.mjs';
import { waitFor } from './program.mjs';

/**
 * The step the quiz under `root` (".quiz-tab", ".quiz--modal") shows, or null while it loads or
 * moves between cards; run in the page. A summary noted in window.__summary comes first.
 */
export function quizStep(root) {
  if (window.__summary) return { kind: 'summary', ...window.__summary };
  const quiz = document.querySelector(root);
  if (!quiz) return null;
  const result = quiz.querySelector('.answer-result');
  if (result) return { kind: 'result', status: result.dataset.status };
  const input = quiz.querySelector('.typing-card .typing-field__input');
  if (input && !input.disabled && input.value === '') {
    return { kind: 'typing', meaning: quiz.querySelector('.typing-card__meaning').textContent };
  }
  const options = [...quiz.querySelectorAll('.mcq-card__option')];
  if (options.length > 0 && options.every((option) => !option.disabled)) {
    return { kind: 'choice', word: quiz.querySelector('.mcq-card .word-heading__word').textContent, options: options.map((o) => o.textContent) };
  }
  return null;
}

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
