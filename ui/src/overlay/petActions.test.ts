import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { useVocabStore } from '../feeding/vocabStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores, sessionCard, vocabCard } from '../testing/fixtures';
import { clickPet, feedPet, wakePet } from './petActions';

const shell = withFakeShell('overlay');
const pet = () => usePetStore.getState();
const petState = { hunger_level: 92, exp: 0, level: 1, position_x: 5, position_y: 5, is_paused: false };

beforeEach(() => {
  resetStores();
  useSettingsStore.getState().setLanguage('en');
});

async function feed() {
  const flags = { feeding: [] as boolean[], error: null as string | null };
  await feedPet({ setFeeding: (on) => flags.feeding.push(on), setFeedError: (text) => (flags.error = text) });
  return flags;
}

describe('feeding', () => {
  it('with nothing due fills the pet and says when it will be hungry again', async () => {
    shell().on('resolve_feeding_session', () => ({ type: 'no_cards_due', next_due_at: null, cap_exhausted: true }));
    shell().on('satiate_pet', () => petState);
    pet().setActiveWord(vocabCard(1));
    const flags = await feed();
    expect(pet()).toMatchObject({ hungerLevel: 92, petX: 100, activeWord: null, isEmptyFoodPromptOpen: true, noCardsMessage: "I'm full — see you tomorrow!" });
    expect(flags.feeding).toEqual([true, false]);
  });

  it('with a session opens the quiz', async () => {
    shell().on('resolve_feeding_session', () => ({ type: 'due_review', session_id: 's', cards: [sessionCard(1)] }));
    await feed();
    expect(pet().isQuizOpen).toBe(true);
    expect(useVocabStore.getState().feedingSessionId).toBe('s');
  });

  it.each([
    ['a failure shows the retry bubble', 'DatabaseError', 'en', "Couldn't start feeding 😢"],
    ['a full disk is told as such', 'DiskFull', 'en', 'The disk is full, so this was not saved. Free some space, then try again.'],
    ['in the interface language', 'DiskFull', 'vi', 'Ổ đĩa đã đầy nên chưa lưu được. Hãy giải phóng dung lượng rồi thử lại nhé.'],
  ] as const)('%s', async (_, code, language, told) => {
    useSettingsStore.getState().setLanguage(language);
    shell().on('resolve_feeding_session', () => {
      throw { code, message: 'Database error: database or disk is full' };
    });
    expect((await feed()).error).toBe(told);
  });
});

describe('a click on the pet', () => {
  it.each([
    ['a hungry pet at 40 is fed', 40, false, 'feed'],
    ['at 40.5 a carried word opens', 40.5, false, 'popup'],
    ['nothing while it descends with its word', 80, true, 'nothing'],
  ])('%s', (_, hunger, descending, expected) => {
    pet().setHungerLevel(hunger);
    pet().setActiveWord(vocabCard(1));
    const seen: string[] = [];
    clickPet({ isDescending: descending, feed: () => seen.push('feed'), toggleWakeCard: () => seen.push('wake') });
    if (pet().isWordPopupOpen) seen.push('popup');
    expect(seen).toEqual(expected === 'nothing' ? [] : [expected]);
  });
});

describe('waking a mode 2 pet', () => {
  it('with no due card and the new-word cap reached brings a practice card', async () => {
    shell().on('get_random_due_card', () => null);
    shell().on('get_new_word_prompt_info', () => [5, 5]);
    shell().on('get_random_active_card', () => vocabCard(4));
    const descents: number[] = [];
    await wakePet(1000, () => descents.push(1));
    expect(pet()).toMatchObject({ petPhase: 'wandering', isPracticeMode: true });
    expect(pet().activeWord?.id).toBe(4);
    expect(useSettingsStore.getState().mode2LastAppearanceAt).toBe(1000);
    expect(descents).toEqual([1]);
  });
});
