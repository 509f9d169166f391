// What the wizard's choices do in the back end: a starter deck for a level, a TOEIC band's deck.
import { capture } from '../analytics/analytics';
import { wakeOverlayNow } from '../events/broadcast';
import { generateStarterDeck, listDecks, setDeckActive } from '../ipc/commands';

export type StudyLanguage = 'en' | 'zh';
export type Level = 'beginner' | 'intermediate' | 'advanced';
export type ToeicBand = '400' | '500' | '600' | '700';

export async function chooseLevel(language: StudyLanguage, level: Level): Promise<void> {
  capture('onboarding_level_selected', { language, level });
  try {
    await generateStarterDeck(language, level);
  } catch (error) {
    console.error('Level-based Starter generation failed:', error);
  }
  wakeOverlayNow();
}

/** Switches on the deck of the chosen band. */
export async function chooseToeicBand(band: ToeicBand): Promise<void> {
  capture('onboarding_toeic_band_selected', { band });
  const level = `toeic_${band}`;
  try {
    const deck = (await listDecks()).find((candidate) => candidate.level === level);
    if (deck) await setDeckActive(deck.id, true);
    else console.error(`Onboarding: ${level} deck not found`);
  } catch (error) {
    console.error('TOEIC deck activation failed:', error);
  }
  wakeOverlayNow();
}
