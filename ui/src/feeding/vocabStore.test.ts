import { withFakeShell } from '../testing/fakeShell';
import { resetStores, sessionCard, vocabCard } from '../testing/fixtures';
import { isGradableSession, useVocabStore } from './vocabStore';

const shell = withFakeShell('overlay');
const store = () => useVocabStore.getState();

beforeEach(resetStores);

describe('resolveFeeding', () => {
  it('loads a session and passes the trigger', async () => {
    shell().on('resolve_feeding_session', () => ({ type: 'practice', session_id: 's1', cards: [sessionCard(1)], reason: 'x' }));
    useVocabStore.setState({ currentCardIndex: 3 });
    const reply = await store().resolveFeeding('manual');
    expect(reply.type).toBe('practice');
    expect(shell().calls[0].args).toEqual({ triggerSource: 'manual' });
    expect(store()).toMatchObject({ feedingSessionId: 's1', feedingSessionType: 'practice', currentCardIndex: 0, isLoading: false });
    expect(isGradableSession(store())).toBe(true);
  });

  it.each([
    ['no_cards_due', { type: 'no_cards_due', next_due_at: null, cap_exhausted: false }, null],
    ['all_mastered', { type: 'all_mastered', total_mastered: 3, next_due_at: null }, null],
    ['empty_vocab', { type: 'empty_vocab', message: 'add words' }, 'add words'],
  ])('a %s reply empties the previous session', async (_, reply, message) => {
    useVocabStore.setState({ dueCards: [sessionCard(1)], feedingSessionId: 'old' });
    shell().on('resolve_feeding_session', () => reply);
    await store().resolveFeeding('hungry_pet');
    expect(store()).toMatchObject({ dueCards: [], feedingSessionId: null, emptyFoodMessage: message });
  });

  it('records and rethrows a failure', async () => {
    shell().on('resolve_feeding_session', () => {
      throw { code: 'DatabaseError', message: 'disk full' };
    });
    await expect(store().resolveFeeding('hungry_pet')).rejects.toMatchObject({ message: 'disk full' });
    expect(store()).toMatchObject({ lastError: 'disk full', isLoading: false });
  });
});

describe('startNewWordSession', () => {
  it('an empty_vocab reply keeps the cards and only clears the message', async () => {
    useVocabStore.setState({ dueCards: [sessionCard(1)], feedingSessionId: 'old', emptyFoodMessage: 'before' });
    shell().on('build_new_word_session', () => ({ type: 'empty_vocab', message: 'none' }));
    await store().startNewWordSession([5]);
    expect(shell().calls[0].args).toEqual({ cardIds: [5] });
    expect(store()).toMatchObject({ dueCards: [sessionCard(1)], feedingSessionId: 'old', emptyFoodMessage: null, isLoading: false });
  });
});

describe('loadDueCards', () => {
  it('lists cards by their own id and never makes a gradable session of them', async () => {
    shell().on('get_due_cards', () => [vocabCard(7)]);
    await store().loadDueCards();
    expect(store().dueCards[0]).toMatchObject({ session_item_id: 7, card_id: 7, word: 'word7' });
    expect(store().feedingSessionId).toBeNull();
    expect(isGradableSession(store())).toBe(false);
  });

  it('keeps the old cards on failure and does not throw', async () => {
    useVocabStore.setState({ dueCards: [sessionCard(1)] });
    shell().on('get_due_cards', () => {
      throw 'gone';
    });
    await store().loadDueCards();
    expect(store()).toMatchObject({ dueCards: [sessionCard(1)], lastError: 'gone', isLoading: false });
  });
});
