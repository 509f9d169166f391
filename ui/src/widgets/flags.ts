// The flag picture of each study language; English shows the British flag.
import type { StudyLang } from '../decks/deckRules';

export const FLAG_LANGUAGES: readonly StudyLang[] = ['en', 'zh'];

export const flagPicture = (lang: StudyLang) => `/image/flags/${lang}.svg`;
