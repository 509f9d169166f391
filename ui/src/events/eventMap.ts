// Every event that crosses between the back end and the windows, with its payload.
import type { AuthStatus, NoCardReason, PetState, ScreenSize, SyncStatus } from '../ipc/records';
import type { Language, PetMode } from '../stores/settingsStore';

export interface DueCardReadyPayload {
  has_due: boolean;
  no_card_reason: NoCardReason | null;
  next_due_at: string | null;
}

export interface PauseChangedPayload {
  is_paused: boolean;
  paused_at_ms: number | null;
  pause_duration_ms: number | null;
}

export interface EventMap {
  'pet://hunger-update': { hunger_level: number; trigger_quiz: boolean };
  'pet://due-card-ready': DueCardReadyPayload;
  'pet://position-restore': { x: number; y: number };
  'pet://vocab-updated': Record<string, never> | null;
  'pet://feed-now': { cardIds?: number[] };
  'pet://state-changed': { pet_state: PetState };
  'app://global-mouse': { x: number; y: number };
  'app://pause-changed': PauseChangedPayload;
  'app://language-changed': { language: Language };
  'app://typing-mode-changed': { typing_enabled: boolean };
  'app://petsize-changed': { pet_size: number };
  'app://pet-selected': { pet_id: string };
  'app://patrol-bottom-changed': { patrol_bottom: boolean };
  'app://mode-changed': { mode: PetMode };
  'app://update-progress': { downloaded: number; total: number | null };
  'app://compositor-changed': { running: boolean };
  'app://screen-changed': ScreenSize;
  'auth://changed': AuthStatus;
  'sync://status-changed': SyncStatus;
  'settings://open-vocab': { action: string | null };
  'settings://start-onboarding': null;
}

export type EventName = keyof EventMap;

/** Page event of the new-word picker; it never leaves its window. */
export const VOCAB_ENROLLED_EVENT = 'vocab:enrolled';
