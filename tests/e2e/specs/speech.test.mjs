// Pronunciation on a program as built, with no media store: the speaker button of an English card
// without a recording and of a Chinese card plays the speech the program made into its audio
// cache, to its end, and a card whose sound cannot be made says so.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import { catalogueText } from '../lib/catalogue.mjs';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { quizStep } from '../lib/quizFromPet.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

/** Notes in the page every sound it starts (window.__played): its address and how it went. */
function notePlays() {
  window.__played = [];
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function notedPlay() {
    const noted = { src: this.src, ended: false, failed: false };
    window.__played.push(noted);
    this.addEventListener('ended', () => (noted.ended = true), { once: true });
    this.addEventListener('error', () => (noted.failed = true), { once: true });
    return play.call(this);
  };
}

/** What the word's speaker button made heard: the sound played to its end, or the note shown. */
async function soundOf(settings, word) {
  await settings.evaluate(() => (window.__played.length = 0));
  await settings.$eval('.quiz-tab .speaker-button', (button) => button.click());
  return waitFor(
    () =>
      settings.evaluate(() => {
        const note = document.querySelector('.quiz-tab .speaker-button__unheard');
        if (note) return { note: note.textContent, played: window.__played.length };
        const played = window.__played.find((noted) => noted.ended || noted.failed);
        return played ? { src: played.src, ended: played.ended } : null;
      }),
    { what: `the sound of ${word}` },
  );
}

/** Answers the question shown with the word's meaning, or goes on from a result. */
async function answer(settings, step, meaningOf) {
  if (step.kind === 'choice') {
    const meaning = meaningOf.get(step.word);
    assert.ok(step.options.includes(meaning), JSON.stringify(step));
    await settings.evaluate(
      (wanted) => [...document.querySelectorAll('.quiz-tab .mcq-card__option')].find((option) => option.textContent === wanted).click(),
      meaning,
    );
    await waitFor(() => settings.evaluate(() => document.querySelector('.quiz-tab .answer-result') !== null), { what: 'the judged answer' });
  }
  await settings.$eval('[data-testid="quiz-continue"]', (button) => button.click());
  await waitFor(() => settings.evaluate(() => document.querySelector('.quiz-tab .answer-result') === null), { what: 'the next card' });
}

/** Opens the quiz tab, multiple choice only, and hears each word of `meaningOf` as it is asked. */
async function hearEach(settings, meaningOf) {
  await openPage(settings, 'pet');
  const typing = await settings.waitForSelector('[role="switch"][aria-label="Luyện gõ từ"]');
  if ((await typing.evaluate((toggle) => toggle.getAttribute('aria-checked'))) === 'true') await typing.evaluate((toggle) => toggle.click());
  await settings.evaluate(notePlays);
  await openPage(settings, 'quiz');
  const heard = new Map();
  while (heard.size < meaningOf.size) {
    const step = await waitFor(() => settings.evaluate(quizStep, '.quiz-tab'), { what: 'the next step of the quiz' });
    if (step.kind === 'choice' && !heard.has(step.word)) heard.set(step.word, await soundOf(settings, step.word));
    await answer(settings, step, meaningOf);
  }
  return heard;
}

/** Checks that `heard` is the program's own speech of the word, played to its end. */
function assertMadeAndPlayed(word, heard) {
  assert.equal(heard?.ended, true, `${word} played to its end: ${JSON.stringify(heard)}`);
  const url = new URL(heard.src);
  assert.equal(url.protocol, 'asset:');
  const file = decodeURIComponent(url.pathname);
  assert.match(file, /\/app\.talmo\.desktop\/audio\/speech\/[0-9a-f]{32}\.wav$/);
  const wav = readFileSync(file);
  assert.equal(wav.subarray(0, 4).toString(), 'RIFF');
  assert.ok(wav.length > 8000, `${word}: ${wav.length} bytes`);
}

describe('speech made by the program', () => {
  const context = useProgram();

  it('plays an English card without a recording from its transcription and says when a card has no sound', async () => {
    const settings = await context.program.page('settings');
    const meaningOf = new Map();
    for (const card of [
      { word: 'lantern', meaning: 'đèn lồng', phonNAm: '/ˈlæntərn/' },
      // A click consonant: no English sound the engine has.
      { word: 'xhosa', meaning: 'tiếng Xhosa', phonNAm: '/ˈǁoʊsə/' },
    ]) {
      const reply = await invoke(settings, 'add_vocab', { deckId: 6, ...card });
      assert.equal(reply.ok, true, JSON.stringify(reply));
      meaningOf.set(card.word, card.meaning);
    }
    const heard = await hearEach(settings, meaningOf);
    assertMadeAndPlayed('lantern', heard.get('lantern'));
    assert.deepEqual(heard.get('xhosa'), { note: catalogueText('wordUnheard'), played: 0 });
  });

  it('plays a Chinese card from its pinyin', async () => {
    const settings = await context.program.page('settings');
    const hsk = (await invoke(settings, 'list_decks')).value.find((deck) => deck.level === 'chinese_hsk4');
    assert.equal((await invoke(settings, 'set_deck_active', { deckId: hsk.id, active: true })).ok, true);
    const love = (await invoke(settings, 'list_deck_vocab', { deckId: hsk.id, search: 'aiqing', offset: 0, limit: 50 })).value.cards.find((card) => card.word === '爱情');
    assert.equal((await invoke(settings, 'enroll_words_for_learning', { cardIds: [love.id] })).ok, true);
    const heard = await hearEach(settings, new Map([[love.word, love.meaning]]));
    assertMadeAndPlayed(love.word, heard.get(love.word));
  });
});
