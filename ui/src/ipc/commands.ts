// One thin wrapper per command: positional parameters become the named arguments, nothing else.
import { invoke } from './invoke';
import type { CommandArgs, MyVocabPageArgs, NativePetArgs } from './commandMap';
import type { Rating, ShareLinkPayload, Utm } from './records';

export const getDueCards = () => invoke('get_due_cards', {});
export const getPronunciationAudio = (word: string) => invoke('get_pronunciation_audio', { word });
export const synthesizePronunciation = (word: string, transcription: string | null, pinyin: string | null) =>
  invoke('synthesize_pronunciation', { word, transcription, pinyin });
export const getRandomDueCard = () => invoke('get_random_due_card', {});
export const getRandomActiveCard = () => invoke('get_random_active_card', {});
export const submitReview = (cardId: number, rating: Rating) => invoke('submit_review', { cardId, rating });
export const resolveFeedingSession = (triggerSource = 'hungry_pet') =>
  invoke('resolve_feeding_session', { triggerSource });
export const buildNewWordSession = (cardIds: number[]) => invoke('build_new_word_session', { cardIds });
export const submitFeedingReview = (sessionItemId: number, rating: Rating, elapsedMs: number | null = null) =>
  invoke('submit_feeding_review', { sessionItemId, rating, elapsedMs });
export const getPetState = () => invoke('get_pet_state', {});
export const setPause = (paused: boolean) => invoke('set_pause', { paused });
export const satiatePet = () => invoke('satiate_pet', {});
export const getScreenSize = () => invoke('get_screen_size', {});
export const savePetPosition = (x: number, y: number) => invoke('save_pet_position', { x, y });
export const setCursorPassthrough = (passthrough: boolean) => invoke('set_cursor_passthrough', { passthrough });
export const setOverlayView = (x: number, y: number, width: number, height: number, followPet = false) =>
  invoke('set_overlay_view', { x, y, width, height, followPet });
/** `rects`: x, y, width and height of each rectangle, one after another, in overlay pixels. */
export const setOverlayShape = (rects: number[]) => invoke('set_overlay_shape', { rects });
export const setNativePet = (pet: NativePetArgs) => invoke('set_native_pet', pet);
export const setOverlayKeyWindow = (active: boolean) => invoke('set_overlay_key_window', { active });
export const openSettingsWindow = (action = 'vocab') => invoke('open_settings_window', { action });
export const importVocabCsv = (deckId: number, csvContent: string) =>
  invoke('import_vocab_csv', { deckId, csvContent });
export const importVocabXlsx = (deckId: number, bytes: number[]) => invoke('import_vocab_xlsx', { deckId, bytes });
export const buildVocabTemplateXlsx = () => invoke('build_vocab_template_xlsx', {});
export const saveBinaryFile = (suggestedName: string, bytes: number[]) =>
  invoke('save_binary_file', { suggestedName, bytes });
/** The share dialog's name for `saveBinaryFile`. */
export const saveShareImage = saveBinaryFile;
export const listDeckVocab = (deckId: number, search: string, offset: number, limit: number) =>
  invoke('list_deck_vocab', { deckId, search, offset, limit });
export const setAutostart = (enabled: boolean) => invoke('set_autostart', { enabled });
export const getAutostart = () => invoke('get_autostart', {});
export const deleteVocab = (cardId: number) => invoke('delete_vocab', { cardId });
export const updateVocab = (cardId: number, word: string, meaning: string, example?: string | null) =>
  invoke('update_vocab', { cardId, word, meaning, example });
export const getReviewStreak = () => invoke('get_review_streak', {});
export const addVocab = (card: CommandArgs<'add_vocab'>) => invoke('add_vocab', card);
export const getReviewDates = () => invoke('get_review_dates', {});
export const getMemoryStrength = () => invoke('get_memory_strength', {});
export const getAchievements = () => invoke('get_achievements', {});
export const checkAndUnlockAchievements = () => invoke('check_and_unlock_achievements', {});
export const unlockAchievement = (key: string) => invoke('unlock_achievement', { key });
export const getDistractors = (excludeCardId: number, count = 3) =>
  invoke('get_distractors', { excludeCardId, count });
export const listDecks = () => invoke('list_decks', {});
export const setDeckActive = (deckId: number, active: boolean) => invoke('set_deck_active', { deckId, active });
export const generateStarterDeck = (language: string, level: string) =>
  invoke('generate_starter_deck', { language, level });
export const isCardActive = (cardId: number) => invoke('is_card_active', { cardId });
export const createShareLink = (payload: ShareLinkPayload) => invoke('create_share_link', { payload });

/** Fire and forget: the log must never disturb the caller. */
export function logFrontend(message: string): void {
  invoke('log_frontend', { message }).catch(() => undefined);
}

export const markCardMastered = (cardId: number) => invoke('mark_card_mastered', { cardId });
export const unmarkCardMastered = (cardId: number) => invoke('unmark_card_mastered', { cardId });
export const getUnlearnedWords = (count: number, excludeIds: number[]) =>
  invoke('get_unlearned_words', { count, excludeIds });
export const enrollWordsForLearning = (cardIds: number[]) => invoke('enroll_words_for_learning', { cardIds });
export const getMyVocabPage = (page: MyVocabPageArgs) => invoke('get_my_vocab', page);
/** A page of one card: enough for the list's counts (matched, due, reviewed) and the new-card counter, at any size. */
export const getMyVocabCounts = (list: MyVocabPageArgs['list']) => getMyVocabPage({ list, search: '', offset: 0, limit: 1 });
export const setNewCardCapSetting = (cap: number) => invoke('set_new_card_cap', { cap });
export const getNewCardCapSetting = () => invoke('get_new_card_cap_setting', {});
export const getNewWordPromptInfo = () => invoke('get_new_word_prompt_info', {});
export const checkForUpdate = () => invoke('check_for_update', {});
export const installUpdate = () => invoke('install_update', {});
export const getAuthStatus = () => invoke('get_auth_status', {});
export const getSyncStatus = () => invoke('get_sync_status', {});
export const authRegister = (email: string, password: string, name: string, utm?: Utm) =>
  invoke('auth_register', utm ? { email, password, name, utm } : { email, password, name });
export const authForgot = (email: string) => invoke('auth_forgot', { email });
export const authLogin = (email: string, password: string) => invoke('auth_login', { email, password });
export const oauthLoginGoogle = (utm?: Utm) => invoke('oauth_login_google', utm ? { utm } : {});
export const oauthCancel = () => invoke('oauth_cancel', {});
export const isGoogleSignInEnabled = () => invoke('is_google_sign_in_enabled', {});
export const isSyncConfirmationPending = () => invoke('is_sync_confirmation_pending', {});
export const confirmSyncAccount = (email: string) => invoke('confirm_sync_account', { email });
export const authLogout = (force = false) => invoke('auth_logout', { force });
export const authDiscardUnsynced = () => invoke('auth_discard_unsynced', {});
export const authMe = () => invoke('auth_me', {});
export const authUpdateProfile = (name: string) => invoke('auth_update_profile', { name });
export const authLogoutDevice = (sessionId: string) => invoke('auth_logout_device', { sessionId });
export const fetchAppConfig = () => invoke('fetch_app_config', {});
