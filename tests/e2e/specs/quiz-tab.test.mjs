// The settings window's quiz tab on the real program: a feeding session over the due words is
// answered to its summary, typing each word and then picking its meaning, and the store keeps it
// (a badge celebrated over an answer is put away by Enter with the focus kept in the quiz);
// a word edited while its question is open is asked again as it now is, and every answer leaves
// the focus on a control.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { invoke, queryDatabase, useProgram, waitFor } from '../lib/program.mjs';
import { quizStep } from '../lib/quizFromPet.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const WORDS = [
  { word: 'lantern', meaning: 'đèn lồng' },
  { word: 'harbour', meaning: 'bến cảng' },
  { word: 'meadow', meaning: 'đồng cỏ xanh mướt bên bờ sông' },
];

/** Whether the focus is on an element matching `selector` inside the quiz tab, not on the page's body. */
function focusOnQuizControl(selector) {
  const active = document.activeElement;
  return active instanceof HTMLButtonElement && !active.disabled && active.matches(`.quiz-tab ${selector}`);
}

describe('quiz tab', () => {
  const context = useProgram();

  it('answers a feeding session over the due words to its summary', async () => {
    const settings = await context.program.page('settings');
    const ids = [];
    for (const entry of WORDS) {
      const added = await invoke(settings, 'add_vocab', { deckId: 6, ...entry });
      assert.equal(added.ok, true, JSON.stringify(added));
      ids.push(added.value.id);
    }
    // A word of the learner's own, in a deck switched off: the quiz's first answer unlocks its badge.
    const own = await invoke(settings, 'create_deck', { name: 'Của tôi' });
    assert.equal(own.ok, true, JSON.stringify(own));
    assert.equal((await invoke(settings, 'set_deck_active', { deckId: own.value.id, active: false })).ok, true);
    assert.equal((await invoke(settings, 'add_vocab', { deckId: own.value.id, word: 'wharf', meaning: 'cầu tàu' })).ok, true);
    const due = await invoke(settings, 'get_due_cards');
    assert.deepEqual(due.value.map((card) => card.id).sort(), [...ids].sort());

    await openPage(settings, 'pet');
    const typing = await settings.waitForSelector('[role="switch"][aria-label="Luyện gõ từ"]');
    if ((await typing.evaluate((toggle) => toggle.getAttribute('aria-checked'))) !== 'true') await typing.evaluate((toggle) => toggle.click());
    // The summary stays a few seconds before the tab starts over: note it the moment it shows.
    await settings.evaluate(() => {
      new MutationObserver(() => {
        const summary = document.querySelector('.quiz-tab .quiz__summary');
        if (summary && !window.__summary) {
          window.__summary = { text: summary.textContent, failedSaves: summary.querySelector('.quiz__save-failed') !== null };
        }
      }).observe(document.body, { childList: true, subtree: true, characterData: true });
    });
    await openPage(settings, 'quiz');

    const meaningOf = new Map(WORDS.map(({ word, meaning }) => [word, meaning]));
    const wordOf = new Map(WORDS.map(({ word, meaning }) => [meaning, word]));
    const answered = { typed: [], picked: [] };
    let celebrated = false;
    for (;;) {
      const step = await waitFor(() => settings.evaluate(quizStep, '.quiz-tab'), { what: 'the next step of the quiz' });
      if (step.kind === 'summary') {
        assert.match(step.text, /Đã ôn 3 thẻ/);
        assert.equal(step.failedSaves, false, step.text);
        break;
      }
      if (step.kind === 'result') {
        assert.equal(step.status, 'clean');
        if (!celebrated && answered.picked.length > 0) {
          // The first graded answer unlocks a badge, whose card comes over the result: Enter puts
          // it away and leaves the quiz where it was, the focus back on its way on.
          const close = await settings.waitForSelector('.celebration__continue', { timeout: 10000 });
          await waitFor(() => close.evaluate((button) => document.activeElement === button), { what: 'the focus on the celebration' });
          await settings.keyboard.press('Enter');
          await waitFor(() => settings.evaluate(() => document.querySelector('.celebration') === null), { what: 'the celebration put away' });
          assert.ok(await waitFor(() => settings.evaluate(focusOnQuizControl, '[data-testid="quiz-continue"]'), { what: 'the focus back on Continue' }));
          celebrated = true;
        }
        await settings.$eval('[data-testid="quiz-continue"]', (button) => button.click());
        await waitFor(() => settings.evaluate(() => document.querySelector('.quiz-tab .answer-result') === null), { what: 'the next card' });
        continue;
      }
      if (step.kind === 'typing') {
        const word = wordOf.get(step.meaning);
        assert.ok(word, `a word of the session is asked: ${step.meaning}`);
        await settings.type('.quiz-tab .typing-field__input', word);
        await settings.keyboard.press('Enter');
        answered.typed.push(word);
      } else {
        const meaning = meaningOf.get(step.word);
        assert.ok(step.options.includes(meaning), `the choices hold the meaning: ${JSON.stringify(step)}`);
        await settings.evaluate(
          (wanted) => [...document.querySelectorAll('.quiz-tab .mcq-card__option')].find((option) => option.textContent === wanted).click(),
          meaning,
        );
        answered.picked.push(step.word);
      }
      await waitFor(() => settings.evaluate(() => document.querySelector('.quiz-tab .answer-result') !== null), { what: 'the judged answer' });
    }
    assert.ok(celebrated, 'a badge was celebrated over an answer');
    assert.deepEqual([...answered.typed].sort(), WORDS.map(({ word }) => word).sort());
    assert.deepEqual([...answered.picked].sort(), WORDS.map(({ word }) => word).sort());

    const after = await invoke(settings, 'get_due_cards');
    assert.equal(after.ok, true, JSON.stringify(after));
    assert.deepEqual(after.value.filter((card) => ids.includes(card.id)), []);
    // One grade kept per word, each a pass (Good, or Easy for a quick pick).
    const rows = queryDatabase(context.user.dataHome, `SELECT card_id, rating FROM review_log WHERE card_id IN (${ids.join(',')}) ORDER BY card_id`);
    assert.deepEqual(rows.map((row) => row.card_id), [...ids].sort((a, b) => a - b));
    for (const row of rows) assert.ok(row.rating >= 3, JSON.stringify(rows));
  });

  it('asks an open question again with the meaning its word now has, refuses the old one, and keeps the focus on a control after each answer', async () => {
    const settings = await context.program.page('settings');
    await openPage(settings, 'pet');
    const typing = await settings.waitForSelector('[role="switch"][aria-label="Luyện gõ từ"]');
    if ((await typing.evaluate((toggle) => toggle.getAttribute('aria-checked'))) === 'true') await typing.evaluate((toggle) => toggle.click());
    await settings.evaluate(() => delete window.__summary);
    await openPage(settings, 'quiz');

    // The words of the first test, now reviewed: a practice session asks about them.
    const meaningOf = new Map(WORDS.map(({ word, meaning }) => [word, meaning]));
    const first = await waitFor(async () => {
      const step = await settings.evaluate(quizStep, '.quiz-tab');
      return step?.kind === 'choice' ? step : null;
    }, { what: 'a practice question' });
    const edited = first.word;
    const before = meaningOf.get(edited);
    assert.ok(first.options.includes(before), JSON.stringify(first));
    const [{ item, card }] = queryDatabase(
      context.user.dataHome,
      `SELECT i.id AS item, i.card_id AS card FROM feeding_session_items i JOIN vocab_cards v ON v.id = i.card_id WHERE v.word = '${edited}' AND i.submitted_at IS NULL ORDER BY i.id DESC LIMIT 1`,
    );

    const after = `${before} (đã sửa)`;
    const update = await invoke(settings, 'update_vocab', { cardId: card, word: edited, meaning: after, example: null });
    assert.equal(update.ok, true, JSON.stringify(update));
    meaningOf.set(edited, after);
    const stale = await invoke(settings, 'submit_feeding_review', { sessionItemId: item, rating: 3, elapsedMs: null });
    assert.equal(stale.ok, false, JSON.stringify(stale));
    assert.equal(stale.error.code, 'SessionItemStale');
    await settings.evaluate(() => window.__TALMO_SHELL__.emit('pet://vocab-updated', {}));

    // Answered right until the edited word comes up: it carries the meaning it has now.
    let asked = null;
    for (let round = 0; round < 20 && !asked; round++) {
      const step = await waitFor(async () => {
        const seen = await settings.evaluate(quizStep, '.quiz-tab');
        if (seen?.kind === 'choice' && !(seen.word === edited && seen.options.includes(before))) return seen;
        if (seen?.kind === 'result') return seen;
        return null;
      }, { what: 'the question asked again' });
      if (step.kind === 'result') {
        await settings.$eval('[data-testid="quiz-continue"]', (button) => button.click());
        await waitFor(() => settings.evaluate(() => document.querySelector('.quiz-tab .answer-result') === null), { what: 'the next card' });
        continue;
      }
      if (step.word === edited) {
        asked = step;
        break;
      }
      // The question may be replaced as it is read: then the loop reads the next one.
      await settings.evaluate(
        (wanted) => [...document.querySelectorAll('.quiz-tab .mcq-card__option')].find((option) => option.textContent === wanted)?.click(),
        meaningOf.get(step.word),
      );
      await waitFor(() => settings.evaluate(() => document.querySelector('.quiz-tab .mcq-card__option:not([disabled])') === null || document.querySelector('.quiz-tab .answer-result') !== null), {
        what: 'the pick judged',
      }).catch(() => undefined);
    }
    assert.ok(asked, 'the edited word is asked again');
    assert.ok(asked.options.includes(after) && !asked.options.includes(before), JSON.stringify(asked));

    // A wrong pick marks and disables the picked option: the focus goes on to one still open.
    const wrong = asked.options.find((option) => option !== after);
    const options = await settings.$$('.quiz-tab .mcq-card__option');
    const pick = async (text) => {
      for (const option of options) if ((await option.evaluate((o) => o.textContent)) === text) return option;
      throw new Error(`no option ${text}`);
    };
    await (await pick(wrong)).focus();
    await settings.keyboard.press('Enter');
    assert.ok(await waitFor(() => settings.evaluate(focusOnQuizControl, '.mcq-card__option:not(.mcq-card__option--wrong)'), { what: 'the focus on an open option' }));
    await waitFor(() => settings.evaluate(() => [...document.querySelectorAll('.quiz-tab .mcq-card__option')].every((o) => !o.disabled)), {
      what: 'the options open again',
    });
    // The right pick takes the question away: the focus goes to the way on.
    await (await pick(after)).focus();
    await settings.keyboard.press('Enter');
    assert.ok(await waitFor(() => settings.evaluate(focusOnQuizControl, '[data-testid="quiz-continue"]'), { what: 'the focus on Continue' }));

    // The answer was kept on the card under its new meaning, the old question never graded.
    await waitFor(() => queryDatabase(context.user.dataHome, `SELECT COUNT(*) AS n FROM review_log WHERE card_id = ${card}`)[0].n === 2, { what: 'the new answer kept' });
    assert.deepEqual(queryDatabase(context.user.dataHome, `SELECT submitted_at FROM feeding_session_items WHERE id = ${item}`), [{ submitted_at: null }]);
  });
});
