// Every command of the back end's dispatcher: its arguments (camelCase) and its reply.
import type {
  AchievementStatus,
  AppConfig,
  AuthMe,
  AuthStatus,
  DeckInfo,
  DeckWordsPage,
  DistractorItem,
  FeedingSessionResponse,
  ImportResult,
  MemoryStrength,
  MyVocabPlace,
  MyVocabStats,
  NewWordPromptInfo,
  PetState,
  Rating,
  ReviewResult,
  ScreenSize,
  ShareLinkPayload,
  SubmitFeedingReviewResponse,
  SyncStatus,
  UnlearnedCardPreview,
  UpdateInfo,
  Utm,
  VocabCard,
} from './records';

type None = Record<string, never>;

/**
 * One page of one of the learner's lists; without it get_my_vocab answers with both lists whole.
 * A page starts after the place an earlier page named as its `next`, or at `offset`.
 */
export type MyVocabPageArgs = { list: 'learning' | 'mastered'; search: string; limit: number } & (
  | { offset: number; after?: never }
  | { after: MyVocabPlace; offset?: never }
);

/** Where the native pet layer walks the pet from now: logical pixels of the overlay, px/s and ms. */
export type NativePetPath = {
  from: { x: number; y: number };
  to: { x: number; y: number };
  /** A walk's speed; 0 makes it a slide of `durationMs`, easing out. */
  speed: number;
  durationMs: number;
  /** How long the path has been followed already (a slide given again partway). */
  elapsedMs: number;
  /** The box each place is clamped into; null lets the pet leave the screen. */
  bounds: { minX: number; minY: number; maxX: number; maxY: number } | null;
};

export type NativePetArgs = {
  clip: string;
  size: number;
  facingLeft: boolean;
  visible: boolean;
  path: NativePetPath;
  /** At most this many frames a second; 0 plays the clip's own rate. */
  frameRate: number;
};

interface Command<A, R> {
  args: A;
  reply: R;
}

export interface CommandMap {
  get_due_cards: Command<None, VocabCard[]>;
  submit_review: Command<{ cardId: number; rating: Rating }, ReviewResult>;
  import_vocab_csv: Command<{ deckId: number; csvContent: string }, ImportResult>;
  import_vocab_xlsx: Command<{ deckId: number; bytes: number[] }, ImportResult>;
  build_vocab_template_xlsx: Command<None, number[]>;
  list_all_vocab: Command<None, VocabCard[]>;
  list_deck_vocab: Command<{ deckId: number; search: string; offset: number; limit: number }, DeckWordsPage>;
  delete_vocab: Command<{ cardId: number }, null>;
  update_vocab: Command<{ cardId: number; word: string; meaning: string; example?: string | null }, null>;
  add_vocab: Command<
    {
      deckId: number;
      word: string;
      meaning: string;
      example?: string | null;
      phonBr?: string | null;
      phonNAm?: string | null;
      pos?: string | null;
      pinyin?: string | null;
    },
    VocabCard
  >;
  get_review_streak: Command<None, number>;
  get_review_dates: Command<None, string[]>;
  get_memory_strength: Command<None, MemoryStrength>;
  get_random_due_card: Command<None, VocabCard | null>;
  get_random_active_card: Command<None, VocabCard | null>;
  get_distractors: Command<{ excludeCardId: number; count: number }, DistractorItem[]>;
  is_card_active: Command<{ cardId: number }, boolean>;
  get_my_vocab: Command<None | MyVocabPageArgs, MyVocabStats>;
  get_achievements: Command<None, AchievementStatus[]>;
  check_and_unlock_achievements: Command<None, string[]>;
  unlock_achievement: Command<{ key: string }, boolean>;
  list_decks: Command<None, DeckInfo[]>;
  set_deck_active: Command<{ deckId: number; active: boolean }, null>;
  create_deck: Command<{ name: string }, DeckInfo>;
  delete_deck: Command<{ deckId: number }, null>;
  assign_card_to_deck: Command<{ cardId: number; deckId: number }, null>;
  migrate_starter_to_a1: Command<None, null>;
  generate_starter_deck: Command<{ language: string; level: string }, null>;
  resolve_feeding_session: Command<{ triggerSource: string }, FeedingSessionResponse>;
  build_new_word_session: Command<{ cardIds: number[] }, FeedingSessionResponse>;
  satiate_pet: Command<None, PetState>;
  submit_feeding_review: Command<
    { sessionItemId: number; rating: Rating; elapsedMs: number | null },
    SubmitFeedingReviewResponse
  >;
  mark_card_mastered: Command<{ cardId: number }, null>;
  unmark_card_mastered: Command<{ cardId: number }, null>;
  get_unlearned_words: Command<{ count: number; excludeIds: number[] }, UnlearnedCardPreview[]>;
  enroll_words_for_learning: Command<{ cardIds: number[] }, null>;
  set_new_card_cap: Command<{ cap: number }, null>;
  get_new_card_cap_setting: Command<None, number>;
  get_new_word_prompt_info: Command<None, NewWordPromptInfo>;
  get_next_due_time: Command<None, string | null>;
  get_pet_state: Command<None, PetState>;
  save_pet_position: Command<{ x: number; y: number }, null>;
  set_cursor_passthrough: Command<{ passthrough: boolean }, null>;
  set_overlay_key_window: Command<{ active: boolean }, null>;
  /** `followPet`: x and y are relative to the native pet's top left corner, and the view moves with it. */
  set_overlay_view: Command<{ x: number; y: number; width: number; height: number; followPet?: boolean }, null>;
  /** What the overlay draws (x, y, width, height of each rectangle, in a row); `shaped` is false where a compositor shows transparency. */
  set_overlay_shape: Command<{ rects: number[] }, { shaped: boolean }>;
  set_native_pet: Command<NativePetArgs, { native: boolean }>;
  open_settings_window: Command<{ action?: string | null }, null>;
  set_autostart: Command<{ enabled: boolean }, null>;
  get_autostart: Command<None, boolean>;
  get_screen_size: Command<None, ScreenSize>;
  reset_all_data: Command<None, null>;
  set_pause: Command<{ paused: boolean }, null>;
  log_frontend: Command<{ message: string }, null>;
  save_text_file: Command<{ suggestedName: string; contents: string }, string | null>;
  save_binary_file: Command<{ suggestedName: string; bytes: number[] }, string | null>;
  get_pronunciation_audio: Command<{ word: string }, string | null>;
  synthesize_pronunciation: Command<{ word: string; transcription?: string | null; pinyin?: string | null }, string | null>;
  create_share_link: Command<{ payload: ShareLinkPayload }, string>;
  get_device_id: Command<None, string>;
  fetch_app_config: Command<None, AppConfig>;
  get_auth_status: Command<None, AuthStatus>;
  auth_register: Command<{ email: string; password: string; name: string; utm?: Utm }, null>;
  auth_update_profile: Command<{ name: string }, null>;
  auth_forgot: Command<{ email: string }, null>;
  auth_login: Command<{ email: string; password: string }, AuthStatus>;
  auth_logout: Command<{ force: boolean }, null>;
  auth_discard_unsynced: Command<None, null>;
  auth_me: Command<None, AuthMe>;
  auth_list_devices: Command<None, unknown>;
  auth_logout_device: Command<{ sessionId: string }, null>;
  oauth_login_google: Command<{ utm?: Utm }, AuthStatus>;
  is_google_sign_in_enabled: Command<None, boolean>;
  is_sync_confirmation_pending: Command<None, boolean>;
  confirm_sync_account: Command<{ email: string }, null>;
  oauth_cancel: Command<None, null>;
  check_for_update: Command<None, UpdateInfo | null>;
  install_update: Command<None, null>;
  get_sync_status: Command<None, SyncStatus | null>;
}

export type CommandName = keyof CommandMap;
export type CommandArgs<K extends CommandName> = CommandMap[K]['args'];
export type CommandReply<K extends CommandName> = CommandMap[K]['reply'];

/**
 * The command names at run time, in the order the dispatcher compares them; the type makes it
 * list every command of the map exactly once, and a test holds it against the back end's table.
 */
export const COMMAND_NAMES: { readonly [K in CommandName]: true } = {
  get_due_cards: true,
  submit_review: true,
  import_vocab_csv: true,
  import_vocab_xlsx: true,
  build_vocab_template_xlsx: true,
  list_all_vocab: true,
  list_deck_vocab: true,
  delete_vocab: true,
  update_vocab: true,
  add_vocab: true,
  get_review_streak: true,
  get_review_dates: true,
  get_memory_strength: true,
  get_random_due_card: true,
  get_random_active_card: true,
  get_distractors: true,
  is_card_active: true,
  get_my_vocab: true,
  get_achievements: true,
  check_and_unlock_achievements: true,
  unlock_achievement: true,
  list_decks: true,
  set_deck_active: true,
  create_deck: true,
  delete_deck: true,
  assign_card_to_deck: true,
  migrate_starter_to_a1: true,
  generate_starter_deck: true,
  resolve_feeding_session: true,
  build_new_word_session: true,
  satiate_pet: true,
  submit_feeding_review: true,
  mark_card_mastered: true,
  unmark_card_mastered: true,
  get_unlearned_words: true,
  enroll_words_for_learning: true,
  set_new_card_cap: true,
  get_new_card_cap_setting: true,
  get_new_word_prompt_info: true,
  get_next_due_time: true,
  get_pet_state: true,
  save_pet_position: true,
  set_cursor_passthrough: true,
  set_overlay_key_window: true,
  set_overlay_view: true,
  set_overlay_shape: true,
  set_native_pet: true,
  open_settings_window: true,
  set_autostart: true,
  get_autostart: true,
  get_screen_size: true,
  reset_all_data: true,
  set_pause: true,
  log_frontend: true,
  save_text_file: true,
  save_binary_file: true,
  get_pronunciation_audio: true,
  synthesize_pronunciation: true,
  create_share_link: true,
  get_device_id: true,
  fetch_app_config: true,
  get_auth_status: true,
  auth_register: true,
  auth_update_profile: true,
  auth_forgot: true,
  auth_login: true,
  auth_logout: true,
  auth_discard_unsynced: true,
  auth_me: true,
  auth_list_devices: true,
  auth_logout_device: true,
  oauth_login_google: true,
  is_google_sign_in_enabled: true,
  is_sync_confirmation_pending: true,
  confirm_sync_account: true,
  oauth_cancel: true,
  check_for_update: true,
  install_update: true,
  get_sync_status: true,
};
