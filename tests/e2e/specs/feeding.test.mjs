// The pet's pause from the tray and the settings window, the pet's quiz kept true to the words while
// they are added, edited and deleted, and a new-word feeding session answered over the bridge of the
// real program.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { catalogueText } from '../lib/catalogue.mjs';
import { invoke, queryDatabase, startTray, useProgram, waitFor, xrun } from '../lib/program.mjs';
import { openQuizFromPet, quizStep } from '../lib/quizFromPet.mjs';

/** Starts recording the payloads of `event` that `page` hears into window.__heard[event]. */
const record = (page, event) =>
  page.evaluate((name) => {
    window.__heard ??= {};
    window.__heard[name] = [];
    window.__TALMO_SHELL__.listen(name, (event) => window.__heard[name].push(event.payload));
  }, event);
const heard = (page, event) => page.evaluate((name) => window.__heard[name], event);

const PET_QUIZ = '.quiz--modal';

/** Changes the words from the settings window as its screens do: the command, then the event. */
async function changeWords(settings, command, args, { told = true } = {}) {
  const reply = await invoke(settings, command, args);
  assert.equal(reply.ok, true, `${command}: ${JSON.stringify(reply)}`);
  if (told) await settings.evaluate(() => window.__TALMO_SHELL__.emit('pet://vocab-updated', {}));
  return reply.value;
}

/** Picks the option that reads `text` in the pet's quiz. */
const pick = (overlay, text) =>
  overlay.evaluate(
    (root, wanted) => [...document.querySelectorAll(`${root} .mcq-card__option`)].find((option) => option.textContent === wanted).click(),
    PET_QUIZ,
    text,
  );

/** The card a feeding session last asked `word` about, as the database holds it now (a word may lie in several decks). */
const cardOf = (dataHome, word) =>
  queryDatabase(
    dataHome,
    `SELECT v.id, v.meaning FROM feeding_session_items i JOIN vocab_cards v ON v.id = i.card_id WHERE i.front_snapshot = '${word.replaceAll("'", "''")}' ORDER BY i.id DESC LIMIT 1`,
  )[0];

/** What the pet's quiz showed and which words its open session held, told when a step never came. */
async function quizState(overlay, dataHome) {
  const shown = await overlay.evaluate((root) => document.querySelector(root)?.textContent.slice(0, 300) ?? 'the quiz closed', PET_QUIZ);
  const words = queryDatabase(
    dataHome,
    'SELECT i.front_snapshot AS word, i.submitted_at IS NOT NULL AS answered FROM feeding_session_items i JOIN feeding_sessions s ON s.id = i.session_id WHERE s.completed_at IS NULL AND s.expired_at IS NULL ORDER BY i.position',
  );
  return `it showed: ${shown}; its open session: ${JSON.stringify(words)}`;
}

/**
 * Answers the pet's quiz right, question by question, until it asks one that `wanted` accepts, and
 * returns that one; a question whose options lack the word's meaning as it is now is waited out.
 */
async function answerUntil(overlay, dataHome, wanted, what) {
  for (let answers = 0; answers < 12; ) {
    const step = await waitFor(() => overlay.evaluate(quizStep, PET_QUIZ), { what }).catch(async (error) => {
      throw new Error(`${error.message}; ${await quizState(overlay, dataHome)}`);
    });
    if (step.kind === 'result') {
      await overlay.$eval(`${PET_QUIZ} [data-testid="quiz-continue"]`, (button) => button.click());
      await waitFor(async () => (await overlay.$(`${PET_QUIZ} .answer-result`)) === null, { what: 'the next question' });
    } else if (step.kind === 'choice' && wanted(step)) {
      return step;
    } else if (step.kind === 'choice' && step.options.includes(cardOf(dataHome, step.word).meaning)) {
      await pick(overlay, cardOf(dataHome, step.word).meaning);
      answers += 1;
      await waitFor(async () => (await overlay.evaluate(quizStep, PET_QUIZ))?.kind !== 'choice', { what: 'the answer judged' });
    }
    await sleep(100);
  }
  throw new Error(`the pet's quiz never asked ${what}`);
}

describe('feeding and pause', () => {
  const context = useProgram({}, { beforeLaunch: startTray });

  it("keeps the pet's quiz true to the words: deleted, added beside, edited, edited unheard", { timeout: 240000 }, async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    await openQuizFromPet(context.display.display, context.program);
    // Every answer the quiz shows judged, noted the moment it shows.
    await overlay.evaluate((root) => {
      window.__judged = [];
      const seen = new WeakSet();
      new MutationObserver(() => {
        const result = document.querySelector(`${root} .answer-result`);
        if (!result || seen.has(result)) return;
        seen.add(result);
        window.__judged.push({ word: result.querySelector('.word-heading__word').textContent, meaning: result.querySelector('.answer-result__meaning').textContent });
      }).observe(document.body, { childList: true, subtree: true });
    }, PET_QUIZ);
    const judged = () => overlay.evaluate(() => window.__judged);
    const notice = () => overlay.evaluate((root) => document.querySelector(`${root} .quiz__notice`)?.textContent ?? null, PET_QUIZ);

    const home = context.user.dataHome;
    // The day's new-word quota spent: a quiz rebuilt for a changed word must still ask its own words.
    assert.deepEqual(await invoke(settings, 'set_new_card_cap', { cap: 1 }), { ok: true, value: null });
    const first = await answerUntil(overlay, home, () => true, 'a first question');
    const edited = first.word;
    const { id: card, meaning: before } = cardOf(home, edited);
    assert.ok(first.options.includes(before), JSON.stringify(first));
    const judgedEdited = async () => (await judged()).filter((entry) => entry.word === edited);
    const reviewsOfEdited = () => queryDatabase(home, `SELECT COUNT(*) AS n FROM review_log WHERE card_id = ${card}`)[0].n;

    // Another word of the session deleted: the quiz stays open, on a session without it.
    const openSession = () => queryDatabase(home, 'SELECT id FROM feeding_sessions WHERE completed_at IS NULL AND expired_at IS NULL ORDER BY created_at DESC, rowid DESC LIMIT 1')[0]?.id;
    const sessionBefore = openSession();
    const [gone] = queryDatabase(home, `SELECT card_id AS id, front_snapshot AS word FROM feeding_session_items WHERE session_id = '${sessionBefore}' AND submitted_at IS NULL AND card_id != ${card} LIMIT 1`);
    assert.ok(gone, 'the session holds another open word');
    const openWords = (session) =>
      queryDatabase(home, `SELECT card_id FROM feeding_session_items WHERE session_id = '${session}' AND submitted_at IS NULL ORDER BY position`).map((row) => row.card_id);
    const kept = openWords(sessionBefore).filter((id) => id !== gone.id);
    await changeWords(settings, 'delete_vocab', { cardId: gone.id });
    await waitFor(() => openSession() !== sessionBefore, { what: 'the session rebuilt' });
    assert.deepEqual(openWords(openSession()), kept);
    await answerUntil(overlay, home, (step) => step.word === edited, 'the first word in the rebuilt quiz');
    assert.ok(await overlay.$(PET_QUIZ), 'the quiz is still open');

    // Another word added, then the asked word's meaning edited: the question comes again as it is now.
    await changeWords(settings, 'add_vocab', { deckId: 6, word: 'quayside', meaning: 'bến tàu' });
    const after = `${before} (đã sửa)`;
    await changeWords(settings, 'update_vocab', { cardId: card, word: edited, meaning: after, example: null });
    await answerUntil(overlay, home, (step) => step.word === edited && step.options.includes(after) && !step.options.includes(before), 'the edited word anew');
    assert.equal(await notice(), catalogueText('quizWordsChanged'));

    // Edited again where the quiz did not hear of it: the meaning it shows is refused, never shown right.
    const again = `${before} (sửa lần hai)`;
    await changeWords(settings, 'update_vocab', { cardId: card, word: edited, meaning: again, example: null }, { told: false });
    await pick(overlay, after);
    await waitFor(async () => (await notice()) === catalogueText('quizAnswerNotGraded'), { what: 'the refusal told' });
    await answerUntil(overlay, home, (step) => step.word === edited && step.options.includes(again), 'the refused question anew');
    assert.deepEqual(await judgedEdited(), []);
    assert.equal(reviewsOfEdited(), 0);
    await pick(overlay, again);
    await waitFor(async () => (await judgedEdited()).length === 1, { what: 'the answer judged' });
    assert.deepEqual(await judgedEdited(), [{ word: edited, meaning: again }]);
    await waitFor(() => reviewsOfEdited() === 1, { what: 'the answer kept' });
    await overlay.$eval(`${PET_QUIZ} .quiz__close`, (button) => button.click());
    await waitFor(async () => (await overlay.$(PET_QUIZ)) === null, { what: 'the quiz closed' });
  });

  it('pauses from the tray and resumes from the settings window, telling both windows', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    for (const page of [settings, overlay]) await record(page, 'app://pause-changed');

    const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);
    await xdotool('mousemove', '12', '16', 'click', '1');
    await sleep(500);
    await xdotool('key', 'Down', 'Down', 'Return');
    for (const page of [settings, overlay]) {
      const [paused] = await waitFor(async () => {
        const payloads = await heard(page, 'app://pause-changed');
        return payloads.length > 0 ? payloads : null;
      }, { what: 'the pause event' });
      assert.deepEqual(Object.keys(paused), ['is_paused', 'paused_at_ms', 'pause_duration_ms']);
      assert.equal(paused.is_paused, true);
      assert.equal(paused.pause_duration_ms, null);
    }
    assert.equal((await invoke(settings, 'get_pet_state')).value.is_paused, true);

    assert.deepEqual(await invoke(settings, 'set_pause', { paused: false }), { ok: true, value: null });
    for (const page of [settings, overlay]) {
      const resumed = await waitFor(async () => (await heard(page, 'app://pause-changed'))[1], {
        what: 'the resume event',
      });
      assert.equal(resumed.is_paused, false);
      assert.equal(resumed.paused_at_ms, null);
      assert.ok(resumed.pause_duration_ms >= 0, JSON.stringify(resumed));
    }
    const refused = await invoke(settings, 'set_pause', { paused: 'yes' });
    assert.equal(refused.ok, false);
    assert.equal((await invoke(settings, 'get_pet_state')).value.is_paused, false);
  });

  it('enrols new words, builds their session and answers each item once', async () => {
    const settings = await context.program.page('settings');
    const offered = await invoke(settings, 'get_unlearned_words', { count: 2, excludeIds: [] });
    assert.equal(offered.ok, true, JSON.stringify(offered));
    assert.equal(offered.value.length, 2);
    const ids = offered.value.map((card) => card.card_id);
    assert.deepEqual(await invoke(settings, 'get_unlearned_words', { count: -5, excludeIds: [] }), {
      ok: true,
      value: [],
    });

    assert.deepEqual(await invoke(settings, 'enroll_words_for_learning', { cardIds: ids }), { ok: true, value: null });
    assert.deepEqual(await invoke(settings, 'enroll_words_for_learning', { cardIds: [987654321] }), {
      ok: false,
      error: { code: 'CardNotFound', message: 'Card not found: 987654321' },
    });
    const session = await invoke(settings, 'build_new_word_session', { cardIds: ids });
    assert.equal(session.ok, true, JSON.stringify(session));
    assert.equal(session.value.type, 'due_review');
    assert.deepEqual(session.value.cards.map((card) => card.card_id), ids);

    const [first, last] = session.value.cards.map((card) => card.session_item_id);
    const answer = await invoke(settings, 'submit_feeding_review', { sessionItemId: first, rating: 3, elapsedMs: 1800 });
    assert.equal(answer.ok, true, JSON.stringify(answer));
    assert.equal(answer.value.duplicate, false);
    assert.equal(answer.value.completed, false);
    const again = await invoke(settings, 'submit_feeding_review', { sessionItemId: first, rating: 1, elapsedMs: null });
    assert.equal(again.value.duplicate, true);
    assert.equal(again.value.reward_xp, answer.value.reward_xp);
    const done = await invoke(settings, 'submit_feeding_review', { sessionItemId: last, rating: 4, elapsedMs: null });
    assert.equal(done.value.completed, true, JSON.stringify(done));

    for (const args of [
      { sessionItemId: last, rating: 300, elapsedMs: null },
      { sessionItemId: 'x', rating: 3, elapsedMs: null },
      { sessionItemId: last, rating: 3, elapsedMs: 'soon' },
    ]) {
      assert.equal((await invoke(settings, 'submit_feeding_review', args)).ok, false, JSON.stringify(args));
    }
    const trigger = 'ăn đi 🍙'.repeat(2000);
    const resolved = await invoke(settings, 'resolve_feeding_session', { triggerSource: trigger });
    assert.equal(resolved.ok, true, JSON.stringify(resolved).slice(0, 300));
  });
});
