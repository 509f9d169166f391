// The settings window's quiz tab on the real program: a feeding session over the due words is
// answered to its summary, typing each word and then picking its meaning, and the store keeps it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const WORDS = [
  { word: 'lantern', meaning: 'đèn lồng' },
  { word: 'harbour', meaning: 'bến cảng' },
  { word: 'meadow', meaning: 'đồng cỏ xanh mướt bên bờ sông' },
];

/** The step the quiz tab shows, or null while it loads or moves between cards. */
function quizStep() {
  if (window.__summary) return { kind: 'summary', ...window.__summary };
  const tab = document.querySelector('.quiz-tab');
  if (!tab) return null;
  const result = tab.querySelector('.answer-result');
  if (result) return { kind: 'result', status: result.dataset.status };
  const input = tab.querySelector('.typing-card .typing-field__input');
  if (input && !input.disabled && input.value === '') {
    return { kind: 'typing', meaning: tab.querySelector('.typing-card__meaning').textContent };
  }
  const options = [...tab.querySelectorAll('.mcq-card__option')];
  if (options.length > 0 && options.every((option) => !option.disabled)) {
    return { kind: 'choice', word: tab.querySelector('.mcq-card .word-heading__word').textContent, options: options.map((o) => o.textContent) };
  }
  return null;
}

/** Reads the program's database file the way the sqlite3 shell does, without writing to it. */
function query(dataHome, sql) {
  const [file] = readdirSync(dataHome, { recursive: true }).filter((name) => name.endsWith('talmo.db'));
  assert.ok(file, 'the program keeps its database under its data folder');
  return JSON.parse(execFileSync('sqlite3', ['-readonly', '-json', join(dataHome, file), sql], { encoding: 'utf8' }) || '[]');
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
    for (;;) {
      const step = await waitFor(() => settings.evaluate(quizStep), { what: 'the next step of the quiz' });
      if (step.kind === 'summary') {
        assert.match(step.text, /Đã ôn 3 thẻ/);
        assert.equal(step.failedSaves, false, step.text);
        break;
      }
      if (step.kind === 'result') {
        assert.equal(step.status, 'clean');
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
    assert.deepEqual([...answered.typed].sort(), WORDS.map(({ word }) => word).sort());
    assert.deepEqual([...answered.picked].sort(), WORDS.map(({ word }) => word).sort());

    const after = await invoke(settings, 'get_due_cards');
    assert.equal(after.ok, true, JSON.stringify(after));
    assert.deepEqual(after.value.filter((card) => ids.includes(card.id)), []);
    // One grade kept per word, each a pass (Good, or Easy for a quick pick).
    const rows = query(context.user.dataHome, `SELECT card_id, rating FROM review_log WHERE card_id IN (${ids.join(',')}) ORDER BY card_id`);
    assert.deepEqual(rows.map((row) => row.card_id), [...ids].sort((a, b) => a - b));
    for (const row of rows) assert.ok(row.rating >= 3, JSON.stringify(rows));
  });
});
