// The pet's comings and goings: when it wakes, what it carries, when it leaves and where it
// rests. Works on the stores; time, chance and the motion's triggers are passed in.
import type { PronouncedCard } from '../audio/pronunciation';
import { catalogueFor } from '../i18n/catalogue';
import { getNewWordPromptInfo, getRandomDueCard } from '../ipc/commands';
import type { DueCardReadyPayload } from '../events/eventMap';
import { canAutoWakeNow, WAKE_COOLDOWN_MS } from '../events/petRules';
import { useVocabStore } from '../feeding/vocabStore';
import type { FeedingSessionResponse } from '../ipc/records';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { STORAGE_KEYS, storageGet } from '../storage/localStorage';
import { primaryEdgeSpawn, isAtRest, type EdgeSpawn, type PetGeometry, type Random } from './geometry';
import { formatPetFullMessage } from './timeTexts';

export interface TriggerSlots {
  descend: (() => void) | null;
  edgeExit: (() => void) | null;
  edgeEntrance: ((spawn: EdgeSpawn) => void) | null;
}

export interface CycleDeps {
  now: () => number;
  random: Random;
  triggers: TriggerSlots;
  /** Preloads a carried card's media; optional. */
  preload?: (card: PronouncedCard) => void;
}

const ENTRANCE_WAIT_MS = 16;
const ENTRANCE_WAIT_TRIES = 20;

const pet = () => usePetStore.getState();
const settings = () => useSettingsStore.getState();

export function utcDate(now: number): string {
  return new Date(now).toISOString().slice(0, 10);
}

export function isNewWordSnoozedToday(now: number): boolean {
  return storageGet(STORAGE_KEYS.newWordSnoozedUntil) === utcDate(now);
}

export function geometryNow(): PetGeometry {
  const p = pet();
  return {
    screenWidth: p.screenWidth,
    screenHeight: p.screenHeight,
    menuBarHeight: p.menuBarHeight,
    primaryOffsetX: p.primaryOffsetX,
    primaryOffsetY: p.primaryOffsetY,
    primaryWidth: p.primaryWidth,
    primaryHeight: p.primaryHeight,
    petSize: settings().petSize,
  };
}

export class PetCycle {
  private attempting = false;
  private arriving = false;
  private entranceWait: ReturnType<typeof setTimeout> | null = null;

  constructor(private readonly deps: CycleDeps) {}

  dispose(): void {
    this.cancelEntranceWait();
  }

  private stamp(value: number | null): void {
    settings().setMode2LastAppearanceAt(value);
  }

  enterFromRandomEdge(): void {
    const spawn = primaryEdgeSpawn(geometryNow(), settings().patrolBottom, this.deps.random);
    this.deps.triggers.edgeEntrance?.(spawn);
  }

  /** Brings a resting pet out: descends in mode 2 when patrolling the bottom, enters from an edge in mode 3. */
  private comeOut(descendInMode2: boolean): void {
    pet().setPetPhase('wandering');
    const mode = settings().petMode;
    if (mode === 'mode3') this.enterFromRandomEdge();
    else if (mode === 'mode2' && descendInMode2 && settings().patrolBottom) this.deps.triggers.descend?.();
  }

  /** Called whenever mode, phase or pause change: a pet back at rest tries to wake once, at once. */
  onRestChanged(): void {
    this.cancelEntranceWait();
    if (!canAutoWakeNow()) return;
    if (settings().petMode !== 'mode3') {
      void this.attemptWake();
      return;
    }
    let tries = 0;
    const wait = () => {
      this.entranceWait = null;
      if (this.deps.triggers.edgeEntrance || tries >= ENTRANCE_WAIT_TRIES) {
        void this.attemptWake();
        return;
      }
      tries += 1;
      this.entranceWait = setTimeout(wait, ENTRANCE_WAIT_MS);
    };
    wait();
  }

  private cancelEntranceWait(): void {
    if (this.entranceWait !== null) clearTimeout(this.entranceWait);
    this.entranceWait = null;
  }

  onDueCardReady(payload: DueCardReadyPayload): Promise<void> {
    const stamp = settings().mode2LastAppearanceAt;
    if (payload.has_due && (stamp === null || this.deps.now() - stamp >= WAKE_COOLDOWN_MS)) this.stamp(null);
    return this.attemptWake();
  }

  async attemptWake(): Promise<void> {
    if (this.attempting || !canAutoWakeNow()) return;
    const stamp = settings().mode2LastAppearanceAt;
    if (stamp !== null && stamp > this.deps.now()) return;
    this.attempting = true;
    try {
      const card = await getRandomDueCard();
      if (settings().isPaused) return;
      if (card) {
        this.deps.preload?.(card);
        pet().setActiveWord(card);
        this.comeOut(true);
        return;
      }
      const reason = pet().noCardReason;
      if (reason === 'all_mastered' || reason === 'empty_vocab') {
        this.offerNewWords();
        return;
      }
      if (isNewWordSnoozedToday(this.deps.now())) {
        this.stamp(this.deps.now());
        return;
      }
      try {
        const [count, cap] = await getNewWordPromptInfo();
        if (settings().isPaused) return;
        if (count < cap) this.offerNewWords();
        else this.stamp(this.deps.now());
      } catch {
        this.stamp(this.deps.now());
      }
    } catch (error) {
      console.error('wake attempt failed', error);
    } finally {
      this.attempting = false;
    }
  }

  private offerNewWords(): void {
    pet().setIsPromptingNewWords(true);
    this.stamp(this.deps.now());
    pet().setPetPhase('wandering');
    if (settings().petMode === 'mode3') this.enterFromRandomEdge();
  }

  /** The pet took a word to carry: the offer of new words is over, a click should open the word. */
  onWordTaken(): void {
    if (pet().isPromptingNewWords) pet().setIsPromptingNewWords(false);
  }

  async checkNewWordPrompt(): Promise<boolean> {
    if (settings().isPaused || isNewWordSnoozedToday(this.deps.now())) return false;
    try {
      const [count, cap] = await getNewWordPromptInfo();
      if (count >= cap) return false;
      pet().setIsPromptingNewWords(true);
      return true;
    } catch {
      return false;
    }
  }

  /** The pet reached its corner or left over an edge. */
  async arrive(kind: 'corner' | 'edge'): Promise<void> {
    // Only a leaving pet comes home: a walk left over from before a mode change ends where it is.
    if (this.arriving || pet().petPhase !== 'exiting') return;
    this.arriving = true;
    try {
      pet().setActiveWord(null);
      pet().setIsShowingScheduledBoard(false);
      pet().setIsPracticeMode(false);
      this.stamp(this.deps.now() + WAKE_COOLDOWN_MS);
      // A mode 1 pet is always out: it only walked to its corner.
      if (settings().petMode === 'mode1') {
        this.stamp(null);
        pet().setPetPhase('wandering');
        return;
      }
      if (await this.checkNewWordPrompt()) {
        this.stamp(null);
        pet().setPetPhase('wandering');
        if (kind === 'edge') this.enterFromRandomEdge();
        return;
      }
      pet().setIsPromptingNewWords(false);
      pet().setPetPhase(kind === 'corner' ? 'sleeping' : 'offscreen');
      this.stamp(this.deps.now());
    } finally {
      this.arriving = false;
    }
  }

  /** The cycle's own hunger rule, run when hunger, phase or the quiz change. */
  onHungerOrPhase(previousHunger: number, previousPhase: string): void {
    const mode = settings().petMode;
    if (mode !== 'mode2' && mode !== 'mode3') return;
    const { hungerLevel, petPhase, activeWord, isQuizOpen } = pet();
    if (previousHunger > 40 && hungerLevel <= 40 && canAutoWakeNow()) {
      pet().setPetPhase('wandering');
      if (mode === 'mode3') this.enterFromRandomEdge();
      return;
    }
    if (hungerLevel >= 60 && previousPhase === 'wandering' && !activeWord && petPhase === 'wandering' && !isQuizOpen) {
      if (mode === 'mode3') {
        pet().setPetPhase('exiting');
        this.deps.triggers.edgeExit?.();
      } else {
        pet().setPetPhase('sleeping');
      }
    }
  }

  onWordPopupClosed(): void {
    if (!this.sendsBack()) return;
    if (pet().petPhase === 'wandering' && !pet().activeWord) pet().setPetPhase('exiting');
  }

  onQuizClosed(): void {
    if (!pet().quizOpenedByEnroll) return;
    pet().setQuizOpenedByEnroll(false);
    if (!this.sendsBack() || pet().petPhase !== 'wandering' || pet().activeWord) return;
    pet().setPetPhase('exiting');
    if (settings().petMode === 'mode3') this.deps.triggers.edgeExit?.();
  }

  onPauseOn(): void {
    if (this.sendsBack() && pet().petPhase === 'wandering') pet().setPetPhase('exiting');
  }

  private sendsBack(): boolean {
    return settings().petMode === 'mode2' || settings().petMode === 'mode3';
  }

  async feedNow(cardIds: number[] | undefined): Promise<void> {
    this.stamp(null);
    pet().setIsPromptingNewWords(false);
    pet().setActiveWord(null);
    let reply: FeedingSessionResponse;
    try {
      const feeding = useVocabStore.getState();
      reply = cardIds && cardIds.length > 0 ? await feeding.startNewWordSession(cardIds) : await feeding.resolveFeeding('hungry_pet');
    } catch (error) {
      console.error('feed-now failed', error);
      return;
    }
    if (reply.type === 'due_review' || reply.type === 'practice') {
      if (isAtRest(settings().petMode, pet().petPhase)) this.comeOut(true);
      pet().setQuizOpenedByEnroll(true);
      pet().openQuiz();
    } else if (reply.type === 'no_cards_due') {
      const { language } = settings();
      pet().setNoCardsMessage(formatPetFullMessage(catalogueFor(language), language, reply.next_due_at, false, this.deps.now()));
      pet().openEmptyFoodPrompt();
    }
  }
}
