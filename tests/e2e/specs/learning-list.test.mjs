// The learning list on the real program: walked a screen at a time while the overlay reviews
// cards between the screens, searched by pinyin, and moved through from the keyboard; the mastered
// list is one tab stop too, whose current row a key sends back to learning.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { catalogueText } from '../lib/catalogue.mjs';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const WORDS = 2500;
const LIST = '.my-vocab__list';

/** The cards drawn in the list, in row order, with what the page shows of the list box. */
function drawnRows(selector) {
  const list = document.querySelector(selector);
  const rows = [...list.querySelectorAll('li')].sort((a, b) => a.offsetTop - b.offsetTop);
  const [first, last] = [rows[0], rows.at(-1)];
  return {
    ids: rows.map((row) => row.querySelector('[data-card-id]')?.dataset.cardId).filter(Boolean).map(Number),
    rows: rows.length,
    busy: list.querySelector('[aria-busy]') !== null,
    // The rows drawn are those of the place scrolled to (the page draws them a frame later).
    current: first !== undefined && first.offsetTop <= list.scrollTop && last.offsetTop + last.offsetHeight >= list.scrollTop + list.clientHeight,
    atEnd: list.scrollTop + list.clientHeight >= list.scrollHeight - 1,
  };
}

const drawn = (settings) => settings.evaluate(drawnRows, LIST);

/** Waits until the rows of the place scrolled to are drawn and show their cards, and returns them. */
const settled = (settings) =>
  waitFor(
    async () => {
      const now = await drawn(settings);
      return now.current && !now.busy ? now : null;
    },
    { what: 'the drawn rows filled' },
  );

/** Reviews a card as the overlay's pop-up does: the review command, then the pet state to every window. */
async function reviewFromOverlay(overlay, cardId) {
  const review = await invoke(overlay, 'submit_review', { cardId, rating: 3 });
  assert.equal(review.ok, true, JSON.stringify(review));
  await overlay.evaluate((petState) => window.__TALMO_SHELL__.emit('pet://state-changed', { pet_state: petState }), review.value.pet_state);
}

async function learningIds(settings) {
  const whole = await invoke(settings, 'get_my_vocab');
  assert.equal(whole.ok, true);
  return whole.value.learning_cards.map((card) => card.id);
}

/** Leaves the wizard of a first start by its first choice on each step, and skips the tour. */
async function leaveWizard(settings) {
  await settings.waitForSelector('.wizard', { timeout: 30000 });
  for (;;) {
    const step = await settings.evaluate(() => document.querySelector('.wizard')?.dataset.step ?? null);
    if (step === null) return;
    await settings.evaluate(() => {
      const wizard = document.querySelector('.wizard');
      const choice = wizard.dataset.step === 'tour' ? wizard.querySelector('.wizard__skip') : wizard.querySelector('.wizard-card, .wizard__wide');
      choice?.click();
    });
    await waitFor(async () => (await settings.evaluate(() => document.querySelector('.wizard')?.dataset.step ?? null)) !== step, {
      what: `the wizard past its ${step} step`,
    });
  }
}

async function openLearningTab(settings) {
  await openPage(settings, 'vocab');
  await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[1].click());
  await settings.waitForSelector('.my-vocab .cute-input__field');
}

describe('learning list', () => {
  const context = useProgram();

  it('shows every card once while reviews move cards between the screens, its due count true', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    // The wizard holds the keyboard; its choice of decks leaves out the words imported below.
    await leaveWizard(settings);
    assert.equal((await invoke(settings, 'set_deck_active', { deckId: 6, active: true })).ok, true);
    const csv = ['word,meaning,example', ...Array.from({ length: WORDS }, (_, i) => `walk${i},nghĩa ${i}`)].join('\n');
    const imported = await invoke(settings, 'import_vocab_csv', { deckId: 6, csvContent: csv });
    assert.equal(imported.ok, true, JSON.stringify(imported));
    const all = await learningIds(settings);
    assert.ok(all.length >= WORDS);
    const dueBefore = (await invoke(settings, 'get_my_vocab', { list: 'learning', search: '', offset: 0, limit: 1 })).value.due;
    await openLearningTab(settings);

    const seen = [];
    const reviewed = new Set();
    let step = 0;
    for (;;) {
      const { ids, atEnd } = await settled(settings);
      // Read on from the last card read: a card moved into the view by a review is read once more.
      const from = seen.length === 0 ? 0 : ids.indexOf(seen.at(-1)) + 1;
      assert.ok(
        seen.length === 0 || from > 0,
        `the last card read (${seen.at(-1)}, ${all.indexOf(seen.at(-1))} of ${all.length}) stays in view at step ${step}: ${ids.join(' ')}`,
      );
      seen.push(...ids.slice(from));
      if (atEnd) break;
      // Not near the end, where the reviewed cards go and would stay drawn.
      if (++step % 12 === 0 && seen.length < all.length - 300) {
        // One card read long ago, one not read yet, and last one drawn now but not the last.
        const ahead = all.find((id) => !seen.includes(id) && !reviewed.has(id));
        const inView = ids.find((id) => id !== seen.at(-1) && !reviewed.has(id));
        for (const id of [seen[Math.floor(seen.length / 3)], ahead, inView].filter((id) => id !== undefined && !reviewed.has(id))) {
          reviewed.add(id);
          await reviewFromOverlay(overlay, id);
        }
        await waitFor(async () => !(await drawn(settings)).ids.includes(inView), { what: 'the list read again after the reviews' });
      }
      await settings.$eval(LIST, (list) => {
        list.scrollTop += list.clientHeight - 60;
      });
    }

    const times = new Map();
    for (const id of seen) times.set(id, (times.get(id) ?? 0) + 1);
    const missed = all.filter((id) => !times.has(id) && !reviewed.has(id));
    const twice = [...times].filter(([id, n]) => n > 1 && !reviewed.has(id)).map(([id]) => id);
    assert.ok(reviewed.size >= 30, `${reviewed.size} cards reviewed during the walk`);
    assert.deepEqual(missed, [], 'every card the reviews left in place is shown');
    assert.deepEqual(twice, [], 'no card the reviews left in place is shown twice');
    assert.ok([...reviewed].every((id) => (times.get(id) ?? 0) <= 2), 'a reviewed card is shown at most once more at its new place');

    const end = await drawn(settings);
    assert.equal(new Set(end.ids).size, end.ids.length, 'no card drawn twice');
    assert.ok(end.rows < 40, `${end.rows} rows in the page`);

    await settings.$eval(LIST, (list) => {
      list.scrollTop = 0;
    });
    await settled(settings);
    const counts = await invoke(settings, 'get_my_vocab', { list: 'learning', search: '', offset: 0, limit: 1 });
    assert.equal(
      await settings.$eval(`${LIST} .my-vocab__heading`, (heading) => heading.textContent),
      // The interface is Vietnamese, which groups thousands with ".".
      `${catalogueText('myVocabDueSection')} (${counts.value.due.toLocaleString('en-US').replaceAll(',', '.')})`,
    );
    assert.equal(counts.value.due, dueBefore - reviewed.size, 'each reviewed card left the due ones');
  });

  it('finds a Chinese word by its pinyin however it is typed, and says when nothing is found', async () => {
    const settings = await context.program.page('settings');
    const decks = (await invoke(settings, 'list_decks')).value;
    const found = [];
    for (const [level, typed] of [
      ['chinese_hsk4', 'aiqing'],
      ['chinese_hsk3', 'lv'],
    ]) {
      const deck = decks.find((candidate) => candidate.level === level);
      assert.ok(deck, level);
      assert.equal((await invoke(settings, 'set_deck_active', { deckId: deck.id, active: true })).ok, true);
      const page = await invoke(settings, 'list_deck_vocab', { deckId: deck.id, search: typed, offset: 0, limit: 50 });
      found.push(page.value.cards.find((card) => ['爱情', '绿'].includes(card.word)));
    }
    assert.deepEqual(
      found.map((card) => card?.word),
      ['爱情', '绿'],
    );
    assert.equal((await invoke(settings, 'enroll_words_for_learning', { cardIds: found.map((card) => card.id) })).ok, true);
    await openLearningTab(settings);

    const field = await settings.$('.my-vocab .cute-input__field');
    const searchFor = async (typed) => {
      await field.evaluate((input) => input.select());
      await field.type(typed);
    };
    /** The words, their pinyin and the empty-list text the list shows now. */
    const shown = () =>
      settings.evaluate(() => {
        const rows = [...document.querySelectorAll('.my-vocab__list [data-card-id]')];
        return {
          words: rows.map((row) => row.querySelector('.my-vocab__word').firstChild.textContent),
          pinyin: rows.map((row) => row.querySelector('.my-vocab__pinyin')?.textContent ?? null),
          empty: document.querySelector('.my-vocab__empty')?.textContent ?? null,
        };
      });
    for (const [typed, word, pinyin] of [
      ['aiqing', '爱情', 'ài qíng'],
      ['ai qing', '爱情', 'ài qíng'],
      ['àiqíng', '爱情', 'ài qíng'],
      ['lv', '绿', 'lǜ'],
      ['lü', '绿', 'lǜ'],
    ]) {
      await searchFor(typed);
      await waitFor(
        async () => {
          const now = await shown();
          return (await field.evaluate((input) => input.value)) === typed && now.words.length === 1 && now.words[0] === word && now.pinyin[0] === pinyin;
        },
        { what: `${word} found by "${typed}"` },
      );
    }
    await searchFor('khôngcótừnày');
    const nothing = await waitFor(
      async () => {
        const now = await shown();
        return now.empty ? now : null;
      },
      { what: 'the text of a search that finds nothing' },
    );
    assert.equal(nothing.empty, catalogueText('myVocabNoMatch'));
    assert.notEqual(nothing.empty, catalogueText('myVocabEmptyStudying'));
  });

  it('is one tab stop whose keys move a current row kept in view, also after a long jump', async () => {
    const settings = await context.program.page('settings');
    // Studying the Chinese decks put the English ones aside: the long list comes back with its deck.
    assert.equal((await invoke(settings, 'set_deck_active', { deckId: 6, active: true })).ok, true);
    await openLearningTab(settings);
    const search = await settings.$('.my-vocab .cute-input__field');
    // The search of the test before is emptied as a clear button would.
    await search.evaluate((input) => {
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, '');
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await settings.waitForSelector(`${LIST} [data-card-id]`);
    const order = (await invoke(settings, 'get_my_vocab', { list: 'learning', search: '', offset: 0, limit: 1 })).value;
    const ids = await learningIds(settings);
    // The whole reply is ordered as the list is, due cards first.
    assert.equal(order.matched, ids.length);

    await search.focus();
    await settings.keyboard.press('Tab');
    assert.equal(
      await settings.$eval(LIST, (list) => (document.activeElement === list ? 'the list' : document.activeElement?.outerHTML.slice(0, 200))),
      'the list',
      'Tab from the search goes to the list',
    );

    /** The current row: its card, whether the list names it and whether it lies wholly in view. */
    const current = () =>
      settings.$eval(LIST, (list) => {
        const row = document.getElementById(list.getAttribute('aria-activedescendant') ?? '');
        if (!row) return null;
        const [box, rect] = [list.getBoundingClientRect(), row.getBoundingClientRect()];
        return {
          id: Number(row.querySelector('[data-card-id]')?.dataset.cardId),
          selected: row.getAttribute('aria-selected') === 'true',
          inView: rect.top >= box.top - 1 && rect.bottom <= box.bottom + 1,
          focused: document.activeElement === list,
        };
      });
    const after = async (key, expected, what) => {
      await settings.keyboard.press(key);
      const shown = await waitFor(
        async () => {
          const now = await current();
          return now && now.id === expected ? now : null;
        },
        { what: `${what}: card ${expected} current` },
      );
      assert.deepEqual(shown, { id: expected, selected: true, inView: true, focused: true }, what);
    };
    await after('ArrowDown', ids[0], 'the first arrow');
    await after('End', ids.at(-1), 'End');
    await after('ArrowUp', ids.at(-2), 'Up after End');
    const perPage = await settings.$eval(LIST, (list) => Math.floor(list.clientHeight / 60));
    assert.ok(perPage > 0 && perPage < ids.length - 2, `${perPage} rows a page of ${ids.length}`);
    await after('PageUp', ids[ids.length - 2 - perPage], `Page Up after End, ${perPage} rows a page`);
    await after('PageDown', ids.at(-2), 'Page Down');
    await after('Home', ids[0], 'Home');
    await after('ArrowDown', ids[1], 'Down after Home');
  });

  it('makes the mastered list one tab stop whose current row Enter or Space sends back to learning', async () => {
    const settings = await context.program.page('settings');
    const mastered = async () =>
      (await invoke(settings, 'get_my_vocab', { list: 'mastered', search: '', offset: 0, limit: 50 })).value.mastered_cards.map((card) => card.id);
    for (const cardId of (await learningIds(settings)).slice(0, 3)) {
      assert.equal((await invoke(settings, 'mark_card_mastered', { cardId })).ok, true);
    }
    assert.equal((await mastered()).length, 3);
    await openPage(settings, 'vocab');
    await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[2].click());
    const search = await settings.waitForSelector('.my-vocab .cute-input__field');
    await waitFor(async () => (await settings.$$(`${LIST} [data-card-id]`)).length === 3, { what: 'the three mastered rows' });

    const focused = () => settings.evaluate((list) => (document.activeElement === document.querySelector(list) ? 'the list' : document.activeElement?.outerHTML.slice(0, 120)), LIST);
    await search.focus();
    await settings.keyboard.press('Tab');
    assert.equal(await focused(), 'the list', 'Tab from the search goes to the list');
    await settings.keyboard.press('Tab');
    assert.equal(await settings.evaluate((list) => document.querySelector(list).contains(document.activeElement), LIST), false, 'the next Tab leaves the list');
    await settings.keyboard.down('Shift');
    await settings.keyboard.press('Tab');
    await settings.keyboard.up('Shift');
    assert.equal(await focused(), 'the list', 'Shift+Tab comes back to the list, not to a row');

    const current = () => settings.$eval(LIST, (list) => Number(document.getElementById(list.getAttribute('aria-activedescendant') ?? '')?.querySelector('[data-card-id]')?.dataset.cardId));
    await settings.keyboard.press('ArrowDown');
    for (const key of ['Enter', 'Space']) {
      const card = await waitFor(async () => (await mastered()).includes(await current()) && (await current()), { what: 'a current mastered row' });
      await settings.keyboard.press(key);
      await waitFor(async () => !(await mastered()).includes(card), { what: `card ${card} sent back by ${key}` });
      assert.ok((await learningIds(settings)).includes(card), `card ${card} is learnt again`);
      await waitFor(async () => !(await settings.$(`${LIST} [data-card-id="${card}"]`)), { what: `card ${card} gone from the list` });
      assert.equal(await focused(), 'the list', `the focus stays on the list after ${key}`);
    }
  });
});
