// What the wizard's choices do in the back end: a starter deck for a level, a TOEIC band's deck.
import { capture } from '../analytics/analytics';
import { wakeOverlayNow } from '../events/broadcast';
import { generateStarterDeck, listDecks, setDeckActive } from '../ipc/commands';
import { isDiskFull, logLine } from '../ipc/ipcError';

export type StudyLanguage = 'en' | 'zh';
export type Level = 'beginner' | 'intermediate' | 'advanced';
export type ToeicBand = '400' | '500' | '600' | '700';

// A full disk changed nothing the learner chose, so it is passed on to be told, and the choice can
// be made again once there is room; any other failure leaves the learner to go on without it.
function passOnDiskFull(what: string, error: unknown): void {
  console.error(what, logLine(error));
  if (isDiskFull(error)) throw error;
}

/** Fills the starter deck for the level; throws only for a full disk. */
export async function chooseLevel(language: StudyLanguage, level: Level): Promise<void> {
  capture('onboarding_level_selected', { language, level });
  try {
    await generateStarterDeck(language, level);
  } catch (error) {
    passOnDiskFull('Level-based Starter generation failed:', error);
  }
  wakeOverlayNow();
}

/** Switches on the deck of the chosen band; throws only for a full disk. */
export async function chooseToeicBand(band: ToeicBand): Promise<void> {
  capture('onboarding_toeic_band_selected', { band });
  const level = `toeic_${band}`;
  try {
    const deck = (await listDecks()).find((candidate) => candidate.level === level);
    if (deck) await setDeckActive(deck.id, true);
    else console.error(`Onboarding: ${level} deck not found`);
  } catch (error) {
    passOnDiskFull('TOEIC deck activation failed:', error);
  }
  wakeOverlayNow();
}
