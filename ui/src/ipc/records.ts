// Records that the back end sends, with its snake_case field names.

export type Rating = 1 | 2 | 3 | 4;

export const Rating = { Again: 1, Hard: 2, Good: 3, Easy: 4 } as const;

export type NoCardReason = 'cap_exhausted' | 'all_mastered' | 'empty_vocab' | 'scheduled';

export interface PetState {
  hunger_level: number;
  exp: number;
  level: number;
  position_x: number;
  position_y: number;
  is_paused: boolean;
  no_card_reason?: NoCardReason | null;
}

/** Phonetics, part of speech and media links that every card record carries. */
export interface CardDetails {
  phon_br: string | null;
  phon_n_am: string | null;
  pos: string | null;
  uk_audio: string | null;
  us_audio: string | null;
  image: string | null;
  pinyin: string | null;
  tone_marks: string | null;
}

export interface VocabCard extends CardDetails {
  id: number;
  word: string;
  meaning: string;
  example: string | null;
  example_vi: string | null;
  deck_id: number;
  due_date: string;
  reps: number;
  lapses: number;
  mastered_at: string | null;
}

/** One page of one deck's cards for the word table, with how many the search kept and the deck holds. */
export interface DeckWordsPage {
  cards: VocabCard[];
  matched: number;
  total: number;
}

export interface MyVocabCard {
  id: number;
  word: string;
  meaning: string;
  due_date: string;
  state: number;
  learning_step: number;
  mastered_at: string | null;
  reps: number;
  /** A Chinese word's reading, drawn under it. */
  pinyin: string | null;
  tone_marks: string | null;
}

/** A card's place in its list: a page continues after it. */
export interface MyVocabPlace {
  at: string;
  id: number;
}

export interface MyVocabStats {
  new_cards_today: number;
  new_card_cap: number;
  review_streak: number;
  learning_cards: MyVocabCard[];
  mastered_cards: MyVocabCard[];
  /** Only in a paged reply: the named list's cards that the search keeps. */
  matched?: number;
  /** Only in a paged reply: of those, the learning cards due now (they come first). */
  due?: number;
  /** Only in a paged reply: of those, the cards reviewed at least once. */
  reviewed?: number;
  /** Only in a paged reply: where the next page starts (`after`), null after the last card. */
  next?: MyVocabPlace | null;
}

export interface DeckInfo {
  id: number;
  name: string;
  level: string;
  is_builtin: boolean;
  is_active: boolean;
  card_count: number;
  learned_count: number;
}

export interface ScreenSize {
  width: number;
  height: number;
  menu_bar_height: number;
  primary_offset_x: number;
  primary_offset_y: number;
  primary_width: number;
  primary_height: number;
}

export interface ReviewResult {
  next_due: string;
  scheduled_days: number;
  new_stability: number;
  new_difficulty: number;
  pet_hunger_gained: number;
  reward_xp: number;
  pet_state: PetState;
  reward_applied: boolean;
  reward_capped: boolean;
}

export interface FeedingCardPreview extends CardDetails {
  session_item_id: number;
  card_id: number;
  word: string;
  meaning: string;
  example: string | null;
  example_vi: string | null;
  due_date: string;
  reps: number;
  lapses: number;
}

export type FeedingSessionResponse =
  | { type: 'due_review'; session_id: string; cards: FeedingCardPreview[] }
  | { type: 'practice'; session_id: string; cards: FeedingCardPreview[]; reason: string }
  | { type: 'empty_vocab'; message: string }
  | { type: 'no_cards_due'; next_due_at: string | null; cap_exhausted: boolean }
  | { type: 'all_mastered'; total_mastered: number; next_due_at: string | null };

export interface SubmitFeedingReviewResponse {
  session_id: string;
  session_type: 'due_review' | 'practice';
  duplicate: boolean;
  reward_hunger: number;
  reward_xp: number;
  reward_applied: boolean;
  reward_capped: boolean;
  pet_state: PetState;
  completed: boolean;
  next_due: string | null;
  scheduled_days: number | null;
}

export interface MemoryStrength {
  new_learning: number;
  budding: number;
  fragile: number;
  fair: number;
  good: number;
  strong: number;
  mastered: number;
}

export interface DistractorItem {
  card_id: number;
  meaning: string;
}

export interface UnlearnedCardPreview {
  card_id: number;
  word: string;
  meaning: string;
  example: string | null;
  deck_id: number;
  pinyin: string | null;
}

export interface AchievementStatus {
  key: string;
  tier: string;
  hidden: boolean;
  unlocked_at: string | null;
  progress: number;
  target: number;
}

/** [new cards enrolled today, daily cap] */
export type NewWordPromptInfo = [number, number];

export interface AuthStatus {
  logged_in: boolean;
  email: string | null;
}

export interface AuthDevice {
  id: string;
  device_name: string | null;
  last_seen_at: string;
  current: boolean;
}

export interface AuthMe {
  email: string;
  email_verified: boolean;
  name: string | null;
  age: number | null;
  devices: AuthDevice[];
}

export interface AppConfig {
  auth_required: boolean;
  kill_switch: boolean;
  min_app_version: string | null;
}

export interface UpdateInfo {
  version: string;
  notes: string | null;
}

export interface SyncStatus {
  last_attempt_at_ms: number;
  ok: boolean;
  last_error: string | null;
}

/** First-touch install attribution as the web service returns it. */
export interface Utm {
  source?: string;
  medium?: string;
  campaign?: string;
  term?: string;
  content?: string;
}

/** Read by the share-link service; its fields belong to the share dialog. */
export type ShareLinkPayload = Record<string, unknown>;

/** What an import did: the cards it added, and the words it left out (the first of them named) and why. */
export interface ImportResult {
  added: number;
  left_out: number;
  left_out_rows: { word: string; reason: 'in_deck' | 'repeated' }[];
}
